// The deadline arithmetic of the frame pacing against a clock the test sets: the
// 1/76 s period, deadlines a period apart whatever the frames' own moments, a late
// frame's fresh start, the desktop that needs no pacing, and the retrace.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/frame_pacing.h"

namespace {

constexpr std::int64_t kMs = 1000000;  // nanoseconds
const std::int64_t kPeriod = core::PacingPeriod(75, 0);

TEST(FramePacing, PeriodIsJustOverOneSeventySixthOfASecond) {
  EXPECT_GT(kPeriod * 76, core::kNanosecondsPerSecond);
  EXPECT_LE((kPeriod - 1) * 76, core::kNanosecondsPerSecond);
  EXPECT_EQ(core::PacingPeriod(0, 0), 0);
  EXPECT_EQ(core::PacingPeriod(-5, 0), 0);
  // A windowed desktop at exactly the frame rate paces the game by itself.
  EXPECT_EQ(core::PacingPeriod(75, 75), 0);
  EXPECT_EQ(core::PacingPeriod(75, 60), kPeriod);
}

TEST(FramePacing, DeadlinesFollowTheLastDeadlineNotTheFrame) {
  core::FramePacer pacer;
  pacer.SetPeriod(kPeriod);
  const std::int64_t start = 5000 * kMs;
  EXPECT_EQ(pacer.NextPresent(start), start);  // the first frame never waits
  // Each frame is ready at a different moment within its period; each present falls
  // exactly on the grid from the first frame.
  const std::int64_t readyAfter[] = {1 * kMs, 12 * kMs, 0, 7 * kMs, 13 * kMs};
  for (int k = 1; k <= 5; ++k) {
    const std::int64_t deadline = start + k * kPeriod;
    const std::int64_t ready = deadline - kPeriod + readyAfter[k - 1];
    EXPECT_EQ(pacer.NextPresent(ready), deadline) << "frame " << k;
  }
  // Over many frames the rate stays 76 a second: no drift from the wake-ups.
  std::int64_t at = start + 5 * kPeriod;
  for (int k = 0; k < 760; ++k) at = pacer.NextPresent(at + 3 * kMs);
  EXPECT_EQ(at, start + 765 * kPeriod);
}

TEST(FramePacing, LateFrames) {
  struct Case {
    const char* what;
    std::int64_t lateBy;       // past its deadline when the frame is ready
    std::int64_t nextPresent;  // of the frame after it, ready 1 ms after the late one,
                               // from the late frame's deadline
  };
  const Case cases[] = {
      // Late by no more than a period: presented at once, the grid kept, so the next
      // frame catches up (at once, if its own deadline has passed too).
      {"a little late", 4 * kMs, kPeriod},
      {"exactly a period late", kPeriod, kPeriod + 1 * kMs},
      // Late by more than a period: the deadlines start again from this frame.
      {"over a period late", kPeriod + 1, kPeriod + 1 + kPeriod},
      {"many periods late", 10 * kPeriod, 10 * kPeriod + kPeriod},
  };
  for (const Case& c : cases) {
    core::FramePacer pacer;
    pacer.SetPeriod(kPeriod);
    const std::int64_t start = 100 * kMs;
    pacer.NextPresent(start);
    const std::int64_t deadline = start + kPeriod;
    EXPECT_EQ(pacer.NextPresent(deadline + c.lateBy), deadline + c.lateBy) << c.what;
    EXPECT_EQ(pacer.NextPresent(deadline + c.lateBy + 1 * kMs), deadline + c.nextPresent)
        << c.what;
  }
}

TEST(FramePacing, NoPeriodNeverWaitsAndANewPeriodStartsAfresh) {
  core::FramePacer pacer;
  for (std::int64_t t : {0LL, 1LL, 1LL, 50LL}) EXPECT_EQ(pacer.NextPresent(t), t);
  pacer.SetPeriod(kPeriod);
  pacer.NextPresent(0);
  EXPECT_EQ(pacer.NextPresent(1 * kMs), kPeriod);
  pacer.SetPeriod(kPeriod);  // set again: its first frame does not wait
  EXPECT_EQ(pacer.NextPresent(2 * kMs), 2 * kMs);
  pacer.SetPeriod(0);
  EXPECT_EQ(pacer.NextPresent(3 * kMs), 3 * kMs);
}

TEST(FramePacing, RetraceTakesAtMostOnePresent) {
  const std::int64_t retrace = core::kNanosecondsPerSecond / 60;
  {  // a 75 Hz desktop in a window: no pacing, one present per retrace
    core::FramePacer pacer;
    const std::int64_t tick = core::kNanosecondsPerSecond / 75;
    pacer.SetPeriod(core::PacingPeriod(75, 75));
    pacer.SetRetrace(tick, 0);
    EXPECT_EQ(pacer.NextPresent(1 * kMs), tick);
    EXPECT_EQ(pacer.NextPresent(tick + 1), 2 * tick);  // the next retrace, not the same one
    EXPECT_EQ(pacer.NextPresent(2 * tick), 3 * tick);
    EXPECT_EQ(pacer.NextPresent(10 * tick), 10 * tick);  // ready right on a retrace
  }
  {  // a 60 Hz display with pacing for 75: 60 presents a second, one per retrace
    core::FramePacer pacer;
    pacer.SetPeriod(kPeriod);
    pacer.SetRetrace(retrace, 0);
    std::int64_t at = 0;
    for (int k = 0; k < 120; ++k) {
      const std::int64_t next = pacer.NextPresent(at + 2 * kMs);
      EXPECT_GE(next - at, kPeriod) << k;
      EXPECT_EQ(next % retrace, 0) << k;
      at = next;
    }
    EXPECT_EQ(at, 120 * retrace);
  }
}

}  // namespace
