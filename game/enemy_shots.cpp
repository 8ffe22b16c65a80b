#include "game/game.h"

void UpdateEnemyShots() {}
