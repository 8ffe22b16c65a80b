// Frame pacing on SDL's performance counter, and the display's retrace.
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

// Sleeping wakes late by up to a few hundred microseconds on a busy machine; the
// last stretch before a deadline is spun on the counter instead.
constexpr Uint64 kSpinMicroseconds = 250;

struct Pacing {
  int fps = 0;
  Uint64 period = 0;  // counter ticks; 0: no pacing
  // The previous pacing point. It starts at 0, so the first frame never waits.
  Uint64 point = 0;
  // The refresh rate recorded when the screen opened: a windowed desktop's, 0 for
  // full screen. A desktop that refreshes at exactly the frame rate needs no pacing.
  int recordedRefresh = 0;
  Uint64 retracePeriod = 0;  // 0: the display reports no refresh rate
  Uint64 retraceOrigin = 0;
};
Pacing pacing;

Uint64 Now() { return SDL_GetPerformanceCounter(); }

}  // namespace

void SetFramePacing(int fps) {
  pacing.fps = fps;
  pacing.period = fps > 0 ? SDL_GetPerformanceFrequency() / static_cast<Uint64>(fps + 1) : 0;
  pacing.point = 0;
}

namespace sdl {

void WaitUntil(Uint64 deadline) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 spin = frequency * kSpinMicroseconds / 1000000;
  for (;;) {
    const Uint64 now = Now();
    if (now >= deadline) return;
    const Uint64 left = deadline - now;
    if (left <= spin) continue;
    const Uint64 sleep = left - spin;
    std::this_thread::sleep_for(
        std::chrono::nanoseconds(static_cast<long long>(sleep * 1000000000.0 / frequency)));
  }
}

void StartDisplayTiming(int refreshHz, bool windowed) {
  pacing.recordedRefresh = windowed ? refreshHz : 0;
  pacing.retracePeriod =
      refreshHz > 0 ? SDL_GetPerformanceFrequency() / static_cast<Uint64>(refreshHz) : 0;
  pacing.retraceOrigin = Now();
}

// The software renderer cannot see the real retrace, so presenting keeps to a clock
// that ticks at the display's refresh rate, as a retrace wait would.
void WaitForRetrace() {
  if (pacing.retracePeriod == 0) return;
  const Uint64 now = Now();
  const Uint64 ticks = (now - pacing.retraceOrigin) / pacing.retracePeriod + 1;
  const Uint64 next = pacing.retraceOrigin + ticks * pacing.retracePeriod;
  WaitUntil(next);
  pacing.retraceOrigin = next;
}

void PaceFrame() {
  if (pacing.period == 0 || pacing.recordedRefresh == pacing.fps) return;
  // More than one whole period must have passed since the previous pacing point.
  WaitUntil(pacing.point + pacing.period + 1);
  pacing.point = Now();
}

}  // namespace sdl

void SleepMilliseconds(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
