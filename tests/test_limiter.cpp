// The generators' limiter, which gives the mix its headroom: nothing passes the
// ceiling, what lies well away from a loud moment comes through untouched, the gain
// never jumps (no click), and a loop's gain carries across its seam.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/synth/synth.h"

namespace {

constexpr int kRate = 11025;
constexpr double kLookahead = 0.002;
constexpr double kRelease = 0.05;
constexpr double kCeiling = 0.5;

// A steady 220 Hz tone at 0.3, with a burst of 1.0 for 20 ms from `burstAt` seconds.
synth::Sound ToneWithBurst(double seconds, double burstAt, int channels) {
  synth::Sound s;
  s.rate = kRate;
  s.channels = channels;
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  s.samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < frames; ++f) {
    const double t = static_cast<double>(f) / kRate;
    const double level = t >= burstAt && t < burstAt + 0.02 ? 1.0 : 0.3;
    for (int c = 0; c < channels; ++c) s.At(f, c) = level * std::sin(synth::kTwoPi * 220.0 * t + c);
  }
  return s;
}

struct Case {
  const char* what;
  bool loop;
  double burstAt;  // seconds into a one-second sound
  int channels;
};

const Case kCases[] = {
    {"a one-shot, burst in the middle", false, 0.5, 1},
    {"a one-shot, burst at its very start", false, 0.0, 2},
    {"a loop, burst across its seam", true, 0.99, 2},
};

TEST(Limiter, HoldsTheCeilingWithoutClicksAndLeavesTheRestAlone) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.what);
    const synth::Sound in = ToneWithBurst(1.0, k.burstAt, k.channels);
    synth::Sound out = in;
    synth::Limit(out, kCeiling, kLookahead, kRelease, k.loop);
    ASSERT_EQ(out.samples.size(), in.samples.size());
    EXPECT_LE(synth::Peak(out), kCeiling);

    const long frames = static_cast<long>(in.Frames());
    const long burst = std::lround(k.burstAt * kRate);
    double largestStep = 0.0, largestStepIn = 0.0;
    for (long f = 0; f < frames; ++f) {
      // Frames from the burst's start, around the loop for a loop.
      long ahead = burst - f;
      if (k.loop) ahead = ((ahead % frames) + frames) % frames;
      for (int c = 0; c < k.channels; ++c) {
        const double a = in.samples[static_cast<std::size_t>(f * k.channels + c)];
        const double b = out.samples[static_cast<std::size_t>(f * k.channels + c)];
        // Before the look-ahead reaches the burst, and once the release has run its
        // course after it, the tone is as it was.
        const bool before = ahead > std::lround(3 * kLookahead * kRate) && ahead < frames / 2;
        const bool longAfter = -ahead > std::lround((0.02 + 10 * kRelease) * kRate) ||
                               (k.loop && ahead > frames / 2 && frames - ahead > std::lround((0.02 + 10 * kRelease) * kRate));
        if (before || longAfter) {
          EXPECT_NEAR(b, a, 1e-3) << "frame " << f;
        }
        // Frame to frame, the limited tone moves no faster than the loud tone does.
        const long prev = f == 0 ? (k.loop ? frames - 1 : -1) : f - 1;
        if (prev < 0) continue;
        largestStep = std::max(largestStep, std::fabs(b - out.samples[static_cast<std::size_t>(prev * k.channels + c)]));
        largestStepIn = std::max(largestStepIn, std::fabs(a - in.samples[static_cast<std::size_t>(prev * k.channels + c)]));
      }
    }
    EXPECT_LE(largestStep, largestStepIn * kCeiling * 1.1) << "a jump in the gain clicks";
  }
}

}  // namespace
