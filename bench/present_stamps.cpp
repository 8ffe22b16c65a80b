// Preloaded into a program under measurement (LD_PRELOAD): notes the moment each
// frame is handed to SDL, whichever way the program presents (a renderer that has
// copied a texture since its last present, or the window surface), on the monotonic
// clock. The first SIGUSR1 starts the record, the second ends it; the next frame
// then writes the moments, one per line in nanoseconds, to $TALVENOR_STAMPS. The
// wall-clock moment of the very first frame goes to $TALVENOR_STAMPS.first, so a
// script can time the start against its own clock.
#include <dlfcn.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;

namespace {

std::atomic<int> signals{0};  // 1: recording; 2: the record is to be written
bool recordWritten = false;
bool firstSeen = false;
bool copiedSinceLastPresent = false;
bool insideRenderPresent = false;  // the renderer's own window update is not a second frame
std::vector<std::int64_t> stamps;

std::int64_t Nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void OnSignal(int) { signals.fetch_add(1); }

struct Setup {
  Setup() {
    stamps.reserve(1 << 16);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);
  }
} setup;

void WriteFile(const std::string& path, const std::vector<std::int64_t>& values) {
  const std::string partial = path + ".partial";
  std::FILE* f = std::fopen(partial.c_str(), "w");
  if (f == nullptr) return;
  for (const std::int64_t v : values) std::fprintf(f, "%lld\n", static_cast<long long>(v));
  std::fclose(f);
  std::rename(partial.c_str(), path.c_str());
}

void FrameHandedOver() {
  const std::int64_t now = Nanoseconds(CLOCK_MONOTONIC);
  const char* const path = std::getenv("TALVENOR_STAMPS");
  if (path == nullptr) return;
  if (!firstSeen) {
    firstSeen = true;
    WriteFile(std::string(path) + ".first", {Nanoseconds(CLOCK_REALTIME)});
  }
  const int state = signals.load();
  if (state == 1) stamps.push_back(now);
  if (state >= 2 && !recordWritten) {
    recordWritten = true;
    WriteFile(path, stamps);
  }
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from,
                   const SDL_Rect* to) {
  static auto next = Next<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>(
      "SDL_RenderCopy");
  copiedSinceLastPresent = true;
  return next(renderer, texture, from, to);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  if (copiedSinceLastPresent) FrameHandedOver();  // not a bare clear
  copiedSinceLastPresent = false;
  insideRenderPresent = true;
  next(renderer);
  insideRenderPresent = false;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  if (!insideRenderPresent) FrameHandedOver();
  return next(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto next =
      Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  if (!insideRenderPresent) FrameHandedOver();
  return next(window, rects, count);
}

}  // extern "C"
