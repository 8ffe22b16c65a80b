// Window events on SDL: one per frame in a window, all at once in full screen.
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/desktop/desktop.h"

namespace {

// Key and text events: the keyboard's watch has already seen them.
constexpr Uint32 kFirstKeyEvent = SDL_KEYDOWN;
constexpr Uint32 kLastKeyEvent = SDL_MOUSEMOTION - 1;

bool IsCloseRequest(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

int PollAppEvent() {
  // A quit signal is the game window's close request, ahead of any waiting event.
  if (desktop::TakeQuitSignal()) return kEventClose;
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return 0;
  SDL_PumpEvents();
  SDL_FlushEvents(kFirstKeyEvent, kLastKeyEvent);
  SDL_Event event;
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return 0;
  if (IsCloseRequest(event)) return kEventClose;
  // SDL's event types start at 0x100, clear of the close request and control codes.
  return static_cast<int>(event.type);
}

namespace sdl {

void DispatchPendingEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace sdl
