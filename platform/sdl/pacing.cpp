// Frame pacing on the monotonic clock: the moment of each present comes from the
// core's pacer, and the wait for it is one absolute sleep with the timer slack made
// small, so the game wakes at the deadline without spinning.
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>

#include "platform/core/frame_pacing.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

struct Pacing {
  int fps = 0;
  // The refresh rate recorded when the screen opened: a windowed desktop's, 0 for
  // full screen. A desktop that refreshes at exactly the frame rate needs no pacing.
  int recordedRefresh = 0;
  core::FramePacer pacer;
};
Pacing pacing;

std::int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * core::kNanosecondsPerSecond + t.tv_nsec;
}

}  // namespace

void SetFramePacing(int fps) {
  pacing.fps = fps;
  pacing.pacer.SetPeriod(core::PacingPeriod(fps, pacing.recordedRefresh));
  // The kernel may otherwise gather a sleep's wake-up with others up to 50 us later.
  prctl(PR_SET_TIMERSLACK, 1UL);
}

namespace sdl {

// SDL does not tie a window's pixels to the real retrace, so presenting keeps to a
// clock that ticks at the display's refresh rate, as a retrace wait would.
void StartDisplayTiming(int refreshHz, bool windowed) {
  pacing.recordedRefresh = windowed ? refreshHz : 0;
  pacing.pacer.SetRetrace(refreshHz > 0 ? core::kNanosecondsPerSecond / refreshHz : 0, Now());
  pacing.pacer.SetPeriod(core::PacingPeriod(pacing.fps, pacing.recordedRefresh));
}

void WaitForPresentMoment() {
  const std::int64_t at = pacing.pacer.NextPresent(Now());
  const timespec deadline{static_cast<time_t>(at / core::kNanosecondsPerSecond),
                          static_cast<long>(at % core::kNanosecondsPerSecond)};
  // A signal cuts the sleep short; the deadline stays where it was.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace sdl

void SleepMilliseconds(int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}
