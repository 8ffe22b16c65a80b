// The screen on SDL: the 640x480 game window or the full-screen display, and the
// presenting of the back buffer. Drawing is done by SDL's software renderer, so a
// broken OpenGL driver can never stop the game from starting.
#include <cstring>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_internal.h"

namespace {

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Rect place{0, 0, core::kScreenWidth, core::kScreenHeight};  // inside the window
  bool fullScreen = false;
  // The texture holds the window's own XRGB format, filled with red and blue swapped,
  // which spares SDL a conversion in every blit (a third of the presenting time).
  bool swapRedBlue = false;
  Handle handle = 0;
};
Screen screen;

sdl::WindowRequest gameWindowRequest;

// SDL reads some hints when its first subsystem starts, and the sound check can start
// one before the screen does.
struct HintsAtProgramStart {
  HintsAtProgramStart() { sdl::SetSdlHints(); }
};
const HintsAtProgramStart hintsAtProgramStart;

void CloseScreen() {
  if (screen.texture != nullptr) SDL_DestroyTexture(screen.texture);
  if (screen.renderer != nullptr) SDL_DestroyRenderer(screen.renderer);
  if (screen.window != nullptr) SDL_DestroyWindow(screen.window);
  if (screen.fullScreen) SDL_ShowCursor(SDL_ENABLE);
  screen = Screen{};
}

int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// Puts the renderer and the streaming texture of the back buffer on a new window.
bool AttachRenderer(SDL_Window* window, Uint32 rendererFlags) {
  screen.window = window;
  screen.renderer = SDL_CreateRenderer(window, -1, rendererFlags);
  if (screen.renderer == nullptr) return false;
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window);
  screen.swapRedBlue =
      windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888;
  const Uint32 textureFormat =
      screen.swapRedBlue ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888);
  screen.texture = SDL_CreateTexture(screen.renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                     core::kScreenWidth, core::kScreenHeight);
  if (screen.texture == nullptr) return false;
  // The back buffer's top byte is 0; blending would make every pixel transparent.
  SDL_SetTextureBlendMode(screen.texture, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(screen.renderer, 0, 0, 0, 255);
  SDL_RenderClear(screen.renderer);
  SDL_RenderPresent(screen.renderer);
  return true;
}

// Four pixels at a time through the compiler's portable vector types.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

void SwapRedBlue(const std::uint32_t* from, std::uint32_t* to) {
  static_assert(core::kScreenWidth % 4 == 0);
  for (int x = 0; x < core::kScreenWidth; x += 4) {
    Lanes c;
    std::memcpy(&c, from + x, sizeof c);
    const Lanes swapped = (c & 0xFF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    std::memcpy(to + x, &swapped, sizeof swapped);
  }
}

void UploadBackBuffer() {
  const std::uint32_t* source = core::BackBuffer();
  if (!screen.swapRedBlue) {
    SDL_UpdateTexture(screen.texture, nullptr, source,
                      core::kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen.texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < core::kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pixels) +
                                             y * pitch);
    SwapRedBlue(source + y * core::kScreenWidth, row);
  }
  SDL_UnlockTexture(screen.texture);
}

bool FitsBackBuffer(int w, int h) { return w == core::kScreenWidth && h == core::kScreenHeight; }

}  // namespace

namespace sdl {

void SetSdlHints() {
  // Ctrl+C and SIGTERM end the program at once, as they would any other.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The window's close box is a request the game answers; it must not also quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
}

WindowRequest& RequestedWindow(int number) {
  static WindowRequest unused;
  if (number != 0) {
    unused = WindowRequest{};
    return unused;
  }
  return gameWindowRequest;
}

// Without a display SDL still starts, on its "offscreen" driver.
bool DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    SetSdlHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0;
}

void ShutdownVideo() {
  CloseScreen();
  StopWatchingKeyboard();
  SDL_Quit();
}

}  // namespace sdl

int InitSpriteSystem() {
  sdl::SetSdlHints();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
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
  const sdl::WindowRequest& request = sdl::RequestedWindow(0);
  if (window != 1 || !request.open) return 0;  // the handle of window number 0
  if (!FitsBackBuffer(w, h) || x < 0 || y < 0) return 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !sdl::DisplayAvailable()) return 0;
  CloseScreen();
  const int width = request.width > 0 ? request.width : x + w;
  const int height = request.height > 0 ? request.height : y + h;
  SDL_Window* created = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (created == nullptr) return 0;
  if (!AttachRenderer(created, SDL_RENDERER_SOFTWARE)) {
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
  if (!AttachRenderer(created, SDL_RENDERER_SOFTWARE) ||
      SDL_RenderSetLogicalSize(screen.renderer, w, h) != 0) {
    CloseScreen();
    return 0;
  }
  screen.fullScreen = true;
  screen.place = {0, 0, w, h};
  screen.handle = 1;
  SDL_ShowCursor(SDL_DISABLE);
  sdl::StartDisplayTiming(DisplayRefreshRate(created), /*windowed=*/false);
  SDL_RaiseWindow(created);
  return 1;
}

void PresentFrame() {
  if (screen.fullScreen) sdl::DispatchPendingEvents();
  if (screen.renderer != nullptr) {
    UploadBackBuffer();
    // Full screen leaves bars beside the picture; they are cleared to black.
    if (screen.fullScreen) SDL_RenderClear(screen.renderer);
    SDL_RenderCopy(screen.renderer, screen.texture, nullptr, &screen.place);
    SDL_RenderPresent(screen.renderer);
    sdl::WaitForRetrace();
  }
  sdl::PaceFrame();
}

Handle ScreenWindowHandle() { return screen.handle; }
