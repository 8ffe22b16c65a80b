// When each frame is presented: the pacing of the frame rate on absolute deadlines and
// the display's retrace, worked out on a clock the caller reads (nanoseconds from any
// origin), so that the arithmetic needs no display and no real time.
#pragma once

#include <cstdint>

namespace core {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// The pacing period for a frame rate: just over 1/(fps + 1) second, so that more than
// that much lies between two deadlines; 0 (no pacing) for a rate of 0 or less, and
// for a windowed desktop that already refreshes at exactly the frame rate.
std::int64_t PacingPeriod(int fps, int windowedDesktopRefresh);

class FramePacer {
 public:
  // Both restart the pacing, so that the next frame never waits.
  void SetPeriod(std::int64_t period);  // 0: no pacing
  // The display's retrace: every period from origin; period 0 when it is not known.
  void SetRetrace(std::int64_t period, std::int64_t origin);

  // The moment at which the frame that is ready at `now` is to be presented, never
  // before now. Deadlines lie one period apart, each after the one before it rather
  // than after the frame, so the rate keeps to the period over any stretch; a frame
  // late by more than a whole period starts the deadlines afresh from its own
  // moment instead of hurrying the frames after it. The present then waits for a
  // retrace, at most one present to each.
  std::int64_t NextPresent(std::int64_t now);

 private:
  std::int64_t period_ = 0;
  std::int64_t deadline_ = 0;
  bool started_ = false;
  std::int64_t retracePeriod_ = 0;
  std::int64_t retraceOrigin_ = 0;
  std::int64_t lastRetrace_ = 0;  // retraces from the origin to the last present
  bool retraceUsed_ = false;
};

}  // namespace core
