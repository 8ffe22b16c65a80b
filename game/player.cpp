#include "game/game.h"

void UpdatePlayer() {}
void MovePlayerBullets() {}
void DrawPlayer() {}
void ApplyDamage() {}
