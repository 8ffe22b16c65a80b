#include "game/game.h"

void DrawFrameAndPanel() {}
void DrawGetReady() {}
void DrawGaugeMarkers() {}
void DrawScores() {}
void DrawCreditLine() {}
