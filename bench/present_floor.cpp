// The floor that the real binary's presenting is measured against: a bare SDL window
// that does nothing but copy a ready picture into the window and present it, 76
// times a second on absolute deadlines. In full screen the picture is the size the
// game's scaled frame takes on that display, so only the copy and the present count.
//
//   bench_present_floor <seconds> window|fullscreen
#include <SDL.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const bool fullScreen = argc > 2 && std::strcmp(argv[2], "fullscreen") == 0;
  prctl(PR_SET_TIMERSLACK, 1UL);  // as the game's pacing: wake at the deadline
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_SHOWN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow("Talvenor floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, flags);
  if (window == nullptr) return 1;

  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const long period = 1000000000L / 76 + 1;
  const double frames = seconds * 76.0;
  std::vector<std::uint32_t> picture;
  SDL_Surface* known = nullptr;
  int knownW = 0, knownH = 0;
  SDL_Rect place{0, 0, 640, 480};
  for (long frame = 0; static_cast<double>(frame) < frames; ++frame) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return 1;
    if (surface != known || surface->w != knownW || surface->h != knownH) {
      known = surface;
      knownW = surface->w;
      knownH = surface->h;
      const int scale256 = std::min(surface->w * 256 / 640, surface->h * 256 / 480);
      place.w = fullScreen ? 640 * scale256 / 256 : 640;
      place.h = fullScreen ? 480 * scale256 / 256 : 480;
      place.w = std::min(place.w, surface->w);
      place.h = std::min(place.h, surface->h);
      place.x = fullScreen ? (surface->w - place.w) / 2 : 0;
      place.y = fullScreen ? (surface->h - place.h) / 2 : 0;
      picture.assign(static_cast<std::size_t>(place.w) * static_cast<std::size_t>(place.h),
                     0x00336699u);
      SDL_FillRect(surface, nullptr, 0);
    }
    picture[static_cast<std::size_t>(frame) % picture.size()] ^= 0x00FFFFFFu;
    for (int y = 0; y < place.h; ++y) {
      std::memcpy(static_cast<unsigned char*>(surface->pixels) + (place.y + y) * surface->pitch +
                      place.x * 4,
                  picture.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(place.w),
                  static_cast<std::size_t>(place.w) * 4);
    }
    deadline.tv_nsec += period;
    if (deadline.tv_nsec >= 1000000000L) {
      deadline.tv_nsec -= 1000000000L;
      ++deadline.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
    }
    SDL_UpdateWindowSurfaceRects(window, &place, 1);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
