#include "game/game.h"

void ReadBossTable() {}
void UpdateBoss() {}
