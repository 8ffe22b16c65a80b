#include "game/game.h"

void AddExplosion(int, int, int, int) {}
void UpdateExplosions() {}
