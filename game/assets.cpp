#include "game/game.h"

void LoadAssets() {}
