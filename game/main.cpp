/*
 * Runs start-up once, then frames without end; quitting happens inside RunFrame through
 * EndProgram.
 */
#include "game/game.h"

int main() {
  RunStartup();
  for (;;) RunFrame();
}
