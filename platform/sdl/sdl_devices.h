// Shared between the files of the SDL backend: the screen, keyboard, events, pacing,
// sound and joysticks. What the SDL and GTK halves share is platform/desktop/desktop.h.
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

// Presenting's wait (pacing.cpp). The screen records its display's refresh rate
// when it opens: 0 when the display reports none. The wait, for the frame rate and
// the retrace, comes right before the frame is handed to the display.
void StartDisplayTiming(int refreshHz, bool windowed);
void WaitForPresentMoment();

// Starts SDL subsystems; the first call sets the hints SDL reads as its first
// subsystem starts (the sound check can come before the screen). 0 on success, as
// SDL_InitSubSystem.
int StartSubsystems(Uint32 flags);

bool DisplayAvailable();  // a real display can be opened (not "offscreen")

// The shutdown of each SDL device, called by EndProgram in this order (the GTK
// windows between the joysticks and the screen).
void ShutdownAudio();
void ShutdownJoysticks();
void ShutdownVideo();

}  // namespace sdl
