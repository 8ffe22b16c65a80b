// The shadows of the helicopter and the aircraft: translucent with hardware shadows,
// where a black shadow leaves 155/255 of the brightness beneath it; solid black
// keyed shapes without them.
#pragma once

#include "game/game_state.h"

inline void DrawShadow(int picture, int x, int y) {
  constexpr int kShadowAlpha = 100;
  if (game.useHardwareShadows) {
    BeginSprite3DPass();
    DrawSprite3DBlended(picture, x, y, kShadowAlpha);
    EndSprite3DPass();
  } else {
    DrawSpriteKeyed(picture, x, y);
  }
}
