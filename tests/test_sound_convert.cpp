// Converting a sound to the output device's rate and channels: unchanged at its own
// rate, band-limited when the rate changes, and read around its end so that a
// looped sound stays seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/sound_convert.h"
#include "tests/wav_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Converted {
  std::vector<std::int16_t> samples;
  std::size_t frames;
};

Converted Convert(const WavFixture& w, int rate, int channels) {
  const std::vector<unsigned char> file = w.Build();
  const auto format = core::ParseWav(file.data(), file.size());
  EXPECT_TRUE(format.has_value());
  if (!format) return {};
  auto samples = core::ConvertSound(*format, file.data(), rate, channels);
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  return {std::move(samples), frames};
}

// A 16-bit mono sound of whole cycles of a sine, so that it loops without a seam.
WavFixture Sine(int rate, std::size_t frames, double cycles, double amplitude) {
  WavFixture w;
  w.rate = rate;
  w.bits = 16;
  w.samples.clear();
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(
        std::lround(amplitude * 32767.0 *
                    std::sin(2.0 * kPi * cycles * static_cast<double>(i) / static_cast<double>(frames))));
    w.samples.push_back(static_cast<unsigned char>(v & 0xFF));
    w.samples.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  return w;
}

TEST(SoundConversion, AtItsOwnRateASoundPassesUnchanged) {
  WavFixture mono8;
  mono8.rate = 44100;
  mono8.samples = {0, 1, 127, 128, 129, 255};
  const Converted a = Convert(mono8, 44100, 2);
  const std::vector<std::int16_t> wide = {-32768, -32768, -32512, -32512, -256, -256,
                                          0,      0,      256,    256,    32512, 32512};
  EXPECT_EQ(a.samples, wide);

  WavFixture stereo16;
  stereo16.rate = 22050, stereo16.bits = 16, stereo16.channels = 2;
  stereo16.samples = {0x00, 0x80, 0xFF, 0x7F, 0x34, 0x12, 0xCC, 0xED};  // -32768 32767 4660 -4660
  EXPECT_EQ(Convert(stereo16, 22050, 2).samples, (std::vector<std::int16_t>{-32768, 32767, 4660, -4660}));
  EXPECT_EQ(Convert(stereo16, 22050, 1).samples, (std::vector<std::int16_t>{-1, 0}));
}

// Each rate the built-in sounds use, up to the device's, and one down to it.
TEST(SoundConversion, ResampledLoopsStayTrueAcrossTheSeam) {
  struct Case {
    int from, to;
    std::size_t frames;
  };
  for (const Case c : {Case{11025, 44100, 4410}, Case{22050, 44100, 4410}, Case{8000, 44100, 4000},
                       Case{48000, 44100, 4800}, Case{11025, 48000, 2205}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    const double cycles = 50.0;  // well inside both pass bands
    const Converted out = Convert(Sine(c.from, c.frames, cycles, 0.8), c.to, 2);
    const auto expectedFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(c.frames) * c.to / c.from));
    ASSERT_EQ(out.frames, expectedFrames);
    double worst = 0.0;
    for (std::size_t i = 0; i < out.frames; ++i) {
      const double ideal =
          0.8 * std::sin(2.0 * kPi * cycles * static_cast<double>(i) / static_cast<double>(out.frames));
      worst = std::max(worst, std::fabs(out.samples[2 * i] / 32768.0 - ideal));
      EXPECT_EQ(out.samples[2 * i], out.samples[2 * i + 1]);
    }
    // The first and last frames are as true as the middle ones: no seam.
    EXPECT_LT(worst, 2e-3);
  }
}

TEST(SoundConversion, ToneAboveTheLowerRatesLimitIsFilteredOut) {
  // 10 kHz at 44100 Hz has no place at 11025 Hz (limit 5512 Hz): it must vanish
  // rather than fold back as a false lower tone.
  const std::size_t frames = 4410;
  const Converted out = Convert(Sine(44100, frames, 1000.0, 0.8), 11025, 1);
  double peak = 0.0;
  for (std::int16_t v : out.samples) peak = std::max(peak, std::fabs(v / 32768.0));
  EXPECT_LT(peak, 0.01);
}

}  // namespace
