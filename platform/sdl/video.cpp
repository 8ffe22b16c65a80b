// The screen on SDL: the 640x480 game window or the full-screen display, and the
// presenting of the back buffer. The window's own pixels, which SDL hands to the
// display, are the back buffer itself in a window of the game's size; full screen,
// the back buffer is scaled straight into them. No renderer, so a broken OpenGL
// driver can never stop the game from starting, and no copy or conversion besides.
#include <cstring>

#include "platform/core/core.h"
#include "platform/core/frame_scale.h"
#include "platform/desktop/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Rect place{0, 0, core::kScreenWidth, core::kScreenHeight};  // inside the window
  bool fullScreen = false;
  Handle handle = 0;
  // The window's pixels as last seen. A new or resized surface, or one the display
  // has lost (exposed), is cleared whole and shown whole once; after that only the
  // frame's place is written and shown, the bars beside it left as they are.
  SDL_Surface* surface = nullptr;
  int surfaceWidth = 0, surfaceHeight = 0;
  bool repaintWhole = true;
  bool backBufferInWindow = false;  // the core draws straight into the window's pixels
};
Screen screen;

// Before the window's pixels go away (a new size, or the window closed), the back
// buffer moves back into the core's memory with the frame it holds.
void BringBackBufferHome() {
  if (!screen.backBufferInWindow) return;
  core::PlaceBackBuffer(nullptr);
  screen.backBufferInWindow = false;
}

// SDL replaces the window's pixels on the next look at them after a new size, so the
// back buffer leaves them at once.
int WatchExposure(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT && screen.window != nullptr &&
      event->window.windowID == SDL_GetWindowID(screen.window) &&
      (event->window.event == SDL_WINDOWEVENT_EXPOSED ||
       event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) BringBackBufferHome();
    screen.repaintWhole = true;
  }
  return 1;
}

void CloseScreen() {
  BringBackBufferHome();
  if (screen.window != nullptr) {
    SDL_DelEventWatch(WatchExposure, nullptr);
    SDL_DestroyWindow(screen.window);
  }
  if (screen.fullScreen) SDL_ShowCursor(SDL_ENABLE);
  screen = Screen{};
}

int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// A new window's pixels must be there for presenting to work at all.
bool AttachWindow(SDL_Window* window) {
  screen.window = window;
  if (SDL_GetWindowSurface(window) == nullptr) return false;
  SDL_AddEventWatch(WatchExposure, nullptr);
  return true;
}

// The window's pixels hold the screen's own order: a plain copy, or the scaling.
bool ScreenOrder(const SDL_Surface* surface) {
  return surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00FF0000u &&
         surface->format->Gmask == 0x0000FF00u && surface->format->Bmask == 0x000000FFu;
}

// Where the frame goes in the window's pixels: at its place in a window, scaled to
// fill the screen in full screen.
SDL_Rect FramePlaceIn(const SDL_Surface* surface) {
  if (!screen.fullScreen) {
    SDL_Rect visible{};
    const SDL_Rect all{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&screen.place, &all, &visible);
    return visible;
  }
  const core::FramePlace p = core::ScaledFramePlace(surface->w, surface->h);
  return SDL_Rect{p.x, p.y, p.w, p.h};
}

// Puts the back buffer into the window's pixels at `place`.
void DrawFrame(SDL_Surface* surface, const SDL_Rect& place) {
  const std::uint32_t* const frame = core::BackBuffer();
  auto* const pixels = static_cast<unsigned char*>(surface->pixels);
  const int rowBytes = core::kScreenWidth * static_cast<int>(sizeof(std::uint32_t));
  const bool scaled = place.w != core::kScreenWidth || place.h != core::kScreenHeight;
  if (ScreenOrder(surface) && scaled) {
    core::ScaleFrame(frame, {place.x, place.y, place.w, place.h}, pixels, surface->pitch);
  } else if (ScreenOrder(surface)) {
    // a window's place is the whole frame, or the part of it the window holds
    for (int y = 0; y < place.h; ++y) {
      std::memcpy(pixels + (place.y + y) * surface->pitch + place.x * 4,
                  frame + (y + place.y - screen.place.y) * core::kScreenWidth +
                      (place.x - screen.place.x),
                  static_cast<std::size_t>(place.w) * 4);
    }
  } else {
    // Any other desktop format: SDL converts (and scales) on the way.
    SDL_Surface* const source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(frame), core::kScreenWidth, core::kScreenHeight, 32, rowBytes,
        SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) return;
    SDL_Rect to = screen.fullScreen ? place : screen.place;
    SDL_BlitScaled(source, nullptr, surface, &to);
    SDL_FreeSurface(source);
  }
}

bool FitsBackBuffer(int w, int h) { return w == core::kScreenWidth && h == core::kScreenHeight; }

// A window's pixels that can hold the back buffer itself: exactly its size and order.
bool HoldsBackBuffer(const SDL_Surface* surface, const SDL_Rect& place) {
  return !screen.fullScreen && ScreenOrder(surface) && FitsBackBuffer(surface->w, surface->h) &&
         surface->pitch == core::kScreenWidth * 4 && place.x == 0 && place.y == 0 &&
         FitsBackBuffer(place.w, place.h);
}

}  // namespace

namespace sdl {

namespace {

void SetHints() {
  // SIGINT and SIGTERM are the game's own to answer (they end it like its close box).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's pixels are the display's own (shared memory on X11), not a renderer's.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The window's close box is a request the game answers; it must not also quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

}  // namespace

int StartSubsystems(Uint32 flags) {
  static bool hintsSet = false;
  if (!hintsSet) {
    SetHints();
    hintsSet = true;
  }
  return SDL_InitSubSystem(flags);
}

// Without a display SDL still starts, on its "offscreen" driver.
bool DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && StartSubsystems(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0;
}

void ShutdownVideo() {
  CloseScreen();
  StopWatchingKeyboard();
  SDL_Quit();
}

}  // namespace sdl

namespace desktop {

void StartVideoAhead() {
  static bool tried = false;
  if (tried) return;
  tried = true;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) sdl::StartSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace desktop

int InitSpriteSystem() {
  if (sdl::StartSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
  // The game has no use for the pointer's motion or typed text; queued, they would
  // only delay the window events handled one per frame.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
  SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
  SDL_StopTextInput();
  return 1;
}

// Pictures are blended on the back buffer, so translucency needs nothing of the device.
int InitSprite3DSystem() { return 1; }

int OpenScreenInWindow(Handle window, int x, int y, int w, int h, int, int, int) {
  const desktop::WindowRequest& request = desktop::RequestedWindow(0);
  if (window != 1 || !request.open) return 0;  // the handle of window number 0
  if (!FitsBackBuffer(w, h) || x < 0 || y < 0) return 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !sdl::DisplayAvailable()) return 0;
  CloseScreen();
  const int width = request.width > 0 ? request.width : x + w;
  const int height = request.height > 0 ? request.height : y + h;
  SDL_Window* created = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (created == nullptr) return 0;
  if (!AttachWindow(created)) {
    CloseScreen();
    return 0;
  }
  screen.place = {x, y, w, h};
  screen.handle = window;
  sdl::StartDisplayTiming(DisplayRefreshRate(created), /*windowed=*/true);
  SDL_RaiseWindow(created);
  return 1;
}

int OpenFullScreenDisplay(int w, int h, int depth, const std::string& caption) {
  // The screen is drawn in 32 or 16 bits per pixel; 24 is not among them.
  if (depth != 32 && depth != 16) return 0;
  if (!FitsBackBuffer(w, h)) return 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !sdl::DisplayAvailable()) return 0;
  CloseScreen();
  SDL_Window* created =
      SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_SHOWN);
  if (created == nullptr) return 0;
  screen.fullScreen = true;
  if (!AttachWindow(created)) {
    CloseScreen();
    return 0;
  }
  screen.place = {0, 0, w, h};
  screen.handle = 1;
  SDL_ShowCursor(SDL_DISABLE);
  sdl::StartDisplayTiming(DisplayRefreshRate(created), /*windowed=*/false);
  SDL_RaiseWindow(created);
  return 1;
}

void PresentFrame() {
  if (screen.fullScreen) sdl::DispatchPendingEvents();
  if (screen.backBufferInWindow) {
    int w = 0, h = 0;
    SDL_GetWindowSize(screen.window, &w, &h);
    if (w != screen.surfaceWidth || h != screen.surfaceHeight) BringBackBufferHome();
  }
  SDL_Surface* const surface =
      screen.window != nullptr ? SDL_GetWindowSurface(screen.window) : nullptr;
  if (surface == nullptr) {
    sdl::WaitForPresentMoment();
    return;
  }
  if (surface != screen.surface || surface->w != screen.surfaceWidth ||
      surface->h != screen.surfaceHeight) {
    screen.surface = surface;
    screen.surfaceWidth = surface->w;
    screen.surfaceHeight = surface->h;
    screen.repaintWhole = true;
  }
  const SDL_Rect place = FramePlaceIn(surface);
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  const bool repaintWhole = screen.repaintWhole;
  screen.repaintWhole = false;
  if (HoldsBackBuffer(surface, place)) {
    if (!screen.backBufferInWindow) {
      core::PlaceBackBuffer(static_cast<std::uint32_t*>(surface->pixels));
      screen.backBufferInWindow = true;
    }
  } else {
    BringBackBufferHome();
    // The bars beside the picture, and anything the window showed before, are black.
    // (A window's own pixels never need locking.)
    if (repaintWhole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    DrawFrame(surface, place);
  }
  // Nothing lies between the wait and the hand-over of the frame.
  sdl::WaitForPresentMoment();
  SDL_UpdateWindowSurfaceRects(screen.window, repaintWhole ? &whole : &place, 1);
}

Handle ScreenWindowHandle() { return screen.handle; }
