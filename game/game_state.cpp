/*
 * Defines the one shared state; clearing overwrites its pointers without freeing, so it precedes
 * their allocation.
 */
#include "game/game_state.h"

GameState game;

void ClearGameState() { game = GameState{}; }
