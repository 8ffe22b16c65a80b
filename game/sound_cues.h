// The five sound and music cues; each is made only while audio is on.
#pragma once

#include "game/game_state.h"

inline void PlaySound(int n) {
  if (game.useAudio) StartSound(n, kSoundOnce);
}
inline void LoopSound(int n) {
  if (game.useAudio) StartSound(n, kSoundLoop);
}
inline void StopSound(int n) {
  if (game.useAudio) HaltSound(n);
}
inline void StartMusicPiece(int n) {
  if (game.useAudio) StartMusic(n, ScreenWindowHandle());
}
inline void StopMusicPiece(int n) {
  if (game.useAudio) StopMusic(n);
}
