#include "game/game.h"

void LoadSettings() {}
void RunLauncher() {}
void SaveSettings() {}
