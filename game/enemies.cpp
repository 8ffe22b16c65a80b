#include "game/game.h"

void ReadEnemyWave() {}
void TickEnemyAnimation() {}
void UpdateEnemies() {}
