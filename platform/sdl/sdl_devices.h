// Shared between the SDL backend's screen, keyboard and event files.
#pragma once

#include <SDL.h>

namespace sdl {

// The DirectInput scan code of an SDL scancode; 0 for a key that has none.
int DirectInputCode(SDL_Scancode scancode);

// Follows key and focus events as SDL queues them, so the keyboard state is right
// whichever call takes the events out of the queue.
void WatchKeyboard();
void StopWatchingKeyboard();

// Works off every pending event at once (presenting in full screen): the keyboard
// has seen them already, and the full-screen window ignores close requests.
void DispatchPendingEvents();

// Presenting's waits (pacing.cpp). The screen records its display's refresh rate
// when it opens: 0 when the display reports none.
void StartDisplayTiming(int refreshHz, bool windowed);
void WaitForRetrace();
void PaceFrame();
void WaitUntil(Uint64 counter);

// The hints SDL reads when its subsystems start; set before the first one starts.
void SetSdlHints();

}  // namespace sdl
