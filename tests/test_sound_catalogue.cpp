// The ten built-in sounds as the build embedded them: each in its catalogue format
// and length, the file variant's extra chunks where they belong, loops that join
// without a step and one-shots that start and end at rest; and the game loading
// every one of them at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "platform/core/wav.h"
#include "platform/headless/headless_audio.h"
#include "tests/harness.h"

namespace {

struct Entry {
  int rate, bits, channels;
  double seconds;
  bool loops;
};

constexpr Entry kCatalogue[10] = {
    {11025, 8, 1, 0.57, false},  {11025, 8, 1, 0.47, false},  {11025, 16, 1, 0.53, false},
    {22050, 8, 1, 0.44, false},  {11025, 16, 2, 1.22, false}, {11025, 16, 2, 2.24, false},
    {11025, 16, 1, 5.25, true},  {11025, 16, 2, 1.60, true},  {8000, 16, 1, 11.29, true},
    {22050, 16, 2, 2.22, true},
};

std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

struct Chunk {
  std::string id;
  std::size_t at;  // where its header starts
};

// The chunks that follow the data chunk.
std::vector<Chunk> ChunksAfterData(const AssetFile& f, const core::WavFormat& w) {
  std::vector<Chunk> chunks;
  std::size_t at = w.dataOffset + w.dataSize + (w.dataSize & 1);
  while (at + 8 <= f.size) {
    chunks.push_back({std::string(reinterpret_cast<const char*>(f.data + at), 4), at});
    const std::uint32_t bytes = Le32(f.data + at + 4);
    at += 8 + bytes + (bytes & 1);
  }
  EXPECT_EQ(at, f.size) << "the last chunk ends the file";
  return chunks;
}

// One channel's samples scaled to -1..1.
std::vector<double> Channel(const AssetFile& f, const core::WavFormat& w, int c) {
  std::vector<double> v(w.Frames());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const unsigned char* p = f.data + w.dataOffset + i * w.FrameBytes() + c * w.bits / 8;
    v[i] = w.bits == 8 ? (p[0] - 128) / 128.0 : static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0;
  }
  return v;
}

TEST(SoundCatalogue, EachSoundHasItsFormatAndLength) {
  int withInfo = 0, withFact = 0, oddData = 0;
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("sound " + std::to_string(n));
    const AssetFile f = SoundFile(n);
    ASSERT_NE(f.data, nullptr);
    const auto w = core::ParseWav(f.data, f.size);
    ASSERT_TRUE(w.has_value());
    const Entry& e = kCatalogue[n];
    EXPECT_EQ(w->rate, e.rate);
    EXPECT_EQ(w->bits, e.bits);
    EXPECT_EQ(w->channels, e.channels);
    EXPECT_EQ(std::lround(100.0 * static_cast<double>(w->Frames()) / w->rate), std::lround(100.0 * e.seconds));

    // The variant: RIFF size exact, a 16-byte format chunk and the data right after it.
    EXPECT_EQ(Le32(f.data + 4), f.size - 8);
    EXPECT_EQ(Le32(f.data + 16), 16u);
    EXPECT_EQ(w->dataOffset, 44u);
    bool info = false, fact = false;
    for (const Chunk& c : ChunksAfterData(f, *w)) {
      if (c.id == "LIST") {
        EXPECT_EQ(std::memcmp(f.data + c.at + 8, "INFO", 4), 0);
        info = true;
      } else if (c.id == "fact") {
        EXPECT_EQ(Le32(f.data + c.at + 8), w->Frames());
        fact = true;
      } else {
        ADD_FAILURE() << "unexpected chunk " << c.id;
      }
    }
    withInfo += info;
    withFact += fact;
    if (w->dataSize % 2) {
      ++oddData;
      EXPECT_EQ(f.data[w->dataOffset + w->dataSize], 0) << "the fill byte";
    }
  }
  EXPECT_EQ(withInfo, 5);
  EXPECT_EQ(withFact, 1);
  EXPECT_EQ(oddData, 1);
}

// A loop's last frame leads into its first as smoothly as its frames lead into
// each other; a one-shot begins and ends at silence, so neither clicks.
TEST(SoundCatalogue, LoopsJoinAndOneShotsRest) {
  for (int n = 0; n < 10; ++n) {
    SCOPED_TRACE("sound " + std::to_string(n));
    const AssetFile f = SoundFile(n);
    const auto w = core::ParseWav(f.data, f.size);
    ASSERT_TRUE(w.has_value());
    for (int c = 0; c < w->channels; ++c) {
      const std::vector<double> x = Channel(f, *w, c);
      const double rest = w->bits == 8 ? 1.0 / 128 : 1.0 / 4096;
      if (!kCatalogue[n].loops) {
        EXPECT_LE(std::fabs(x.front()), rest);
        EXPECT_LE(std::fabs(x.back()), rest);
        continue;
      }
      std::vector<double> steps;
      for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
      std::sort(steps.begin(), steps.end());
      EXPECT_LE(std::fabs(x.front() - x.back()), steps[steps.size() * 99 / 100]);
      EXPECT_LE(std::fabs(x.front()), 0.05) << "a loop's first play starts near silence";
    }
  }
}

TEST(SoundCatalogue, TheGameLoadsEverySoundAndBothPieces) {
  GameHarness run;
  ASSERT_FALSE(run.Ended());
  std::vector<std::string> expected;
  for (int n = 0; n < 10; ++n) expected.push_back("LoadSound " + std::to_string(n));
  expected.push_back("OpenMusicFile 1 audio/st01.mp3");
  expected.push_back("OpenMusicFile 3 audio/st02.mp3");
  const std::vector<std::string>& log = headless::AudioLog();
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 12), expected);
  for (int n = 0; n < 10; ++n) EXPECT_TRUE(headless::SoundHeld(n)) << "sound " << n;
  // The test's folder has no "audio" folder: both pieces stay empty.
  EXPECT_FALSE(headless::MusicPieceHeld(1));
  EXPECT_FALSE(headless::MusicPieceHeld(3));
}

}  // namespace
