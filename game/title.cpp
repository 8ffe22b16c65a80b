#include "game/game.h"

void ResetGame() {}
void StartNewGame() {}
void UpdateTitleSequence() {}
void UpdateVictoryPage() {}
