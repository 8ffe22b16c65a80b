// The mix never reaches full scale. Each sound is taken as the SDL backend plays it
// (converted to the format the mixer opened) and each tune as the mixer decodes its
// MP3; for every moment of the game, the sounds that can play together then are
// summed with their loudest samples lined up, channel by channel and sign by sign,
// which no real timing can exceed. And the tune keeps its loudness: headroom must not
// come from a quiet game.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "platform/core/sound_convert.h"
#include "platform/core/wav.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFullScale = 32767;

// The loudest sample of each sign in each channel of interleaved stereo samples.
struct Peaks {
  int up[2] = {0, 0};
  int down[2] = {0, 0};  // as a positive number

  void Take(const std::int16_t* samples, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
      for (int c = 0; c < 2; ++c) {
        const int v = samples[2 * f + static_cast<std::size_t>(c)];
        up[c] = std::max(up[c], v);
        down[c] = std::max(down[c], -v);
      }
    }
  }
  void Widen(const Peaks& p) {
    for (int c = 0; c < 2; ++c) {
      up[c] = std::max(up[c], p.up[c]);
      down[c] = std::max(down[c], p.down[c]);
    }
  }
  void Add(const Peaks& p) {
    for (int c = 0; c < 2; ++c) {
      up[c] += p.up[c];
      down[c] += p.down[c];
    }
  }
  int Highest() const { return std::max({up[0], up[1], down[0], down[1]}); }
};

double Decibels(double level) { return 20.0 * std::log10(level / 32768.0); }

// A tune decoded by the mixer, as the backend plays it.
struct Tune {
  std::vector<std::int16_t> samples;  // interleaved stereo at the mixer's rate
  int rate = 0;

  Peaks Within(double seconds) const {
    Peaks p;
    const auto frames = static_cast<std::size_t>(std::min(static_cast<double>(samples.size() / 2), seconds * rate));
    p.Take(samples.data(), frames);
    return p;
  }
  double Rms() const {
    double sum = 0.0;
    for (const std::int16_t v : samples) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(samples.size(), 1)));
  }
};

// The mixer opened by the backend on the dummy driver, and everything it plays.
class Mix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(InitMusicPlayback(), 1);
    ASSERT_EQ(InitSoundOutput(), 1);
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate_, &format, &channels_), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels_, 2) << "the sums below are of stereo samples";
    for (int n = 0; n < 10; ++n) {
      const AssetFile file = SoundFile(n);
      ASSERT_NE(file.data, nullptr) << "sound " << n;
      const auto wav = core::ParseWav(file.data, file.size);
      ASSERT_TRUE(wav.has_value()) << "sound " << n;
      const std::vector<std::int16_t> samples = core::ConvertSound(*wav, file.data, rate_, channels_);
      sounds_[n].Take(samples.data(), samples.size() / 2);
      seconds_[n] = static_cast<double>(samples.size() / 2) / rate_;
      std::printf("sound %d: peak %d\n", n, sounds_[n].Highest());
    }
    const fs::path audio = fs::path(__FILE__).parent_path().parent_path() / "audio";
    for (const char* name : {"st01.mp3", "st02.mp3"}) {
      Mix_Chunk* chunk = Mix_LoadWAV((audio / name).c_str());
      ASSERT_NE(chunk, nullptr) << "the mixer cannot decode " << (audio / name);
      Tune& t = tunes_[std::string(name) == "st01.mp3" ? 0 : 1];
      const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
      t.samples.assign(first, first + chunk->alen / 2);
      t.rate = rate_;
      Mix_FreeChunk(chunk);
    }
  }
  static void TearDownTestSuite() { sdl::ShutdownAudio(); }

  static inline int rate_ = 0;
  static inline int channels_ = 0;
  static inline Peaks sounds_[10];
  static inline double seconds_[10] = {};
  static inline Tune tunes_[2];  // the stage tune, the victory tune
};

constexpr int kHit = 0, kGun = 1, kDamage = 2, kEnemyFire = 3, kPlayerDown = 4, kBossDown = 5,
              kRotor = 6, kBossRiff = 7, kTitleTune = 8, kBossDrone = 9;

// What can sound at once. The stage tune, or the victory tune after the last boss,
// plays with the rotor loop; the guns fall silent with the last boss. Every fight
// first stops both tunes, then loops the riff and the drone, and the boss's
// destruction stops those two before its explosion and the next tune start, in the
// same step. The player's destruction stops every loop and tune before its
// explosion, and the title tune waits for the page after GAME OVER, by when that
// explosion has ended. Shots, hits and enemy fire can come at any time (in the title
// demo too), and every one-shot rings on to its end.
enum class TuneUse { kNone, kStage, kVictory, kOpenings };
struct Moment {
  const char* what;
  TuneUse tune;
  std::vector<int> sounds;
};

const Moment kMoments[] = {
    {"a stage: its tune, the rotor, firing, hits and enemy fire", TuneUse::kStage,
     {kRotor, kGun, kHit, kDamage, kEnemyFire}},
    {"the victory page: its tune, the rotor, hits, explosions and enemy fire", TuneUse::kVictory,
     {kRotor, kHit, kDamage, kEnemyFire}},
    {"a boss destroyed: its explosion over the opening of the next tune", TuneUse::kOpenings,
     {kRotor, kGun, kHit, kDamage, kEnemyFire, kBossDown}},
    {"a boss fight: the rotor and both boss loops, firing, hits and boss fire", TuneUse::kNone,
     {kRotor, kBossRiff, kBossDrone, kGun, kHit, kDamage, kEnemyFire}},
    {"the player destroyed, perhaps with the boss", TuneUse::kNone,
     {kPlayerDown, kBossDown, kGun, kHit, kDamage, kEnemyFire}},
    {"the title tune over the last shots and hits of a game and the demo's fire", TuneUse::kNone,
     {kTitleTune, kGun, kHit, kDamage, kEnemyFire}},
};

TEST_F(Mix, NoMomentOfTheGameReachesFullScale) {
  // A tune starts in the step that plays a boss's explosion; the slack covers a tune
  // that starts late by a few of the mixer's buffers.
  const double opening = seconds_[kBossDown] + 1.0;
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.what);
    Peaks sum;
    switch (m.tune) {
      case TuneUse::kStage:
        sum = tunes_[0].Within(1e9);
        break;
      case TuneUse::kVictory:
        sum = tunes_[1].Within(1e9);
        break;
      case TuneUse::kOpenings:
        sum = tunes_[0].Within(opening);
        sum.Widen(tunes_[1].Within(opening));
        break;
      case TuneUse::kNone:
        break;
    }
    for (const int n : m.sounds) sum.Add(sounds_[n]);
    std::printf("%s: worst peak %d (%.2f dBFS)\n", m.what, sum.Highest(), Decibels(sum.Highest()));
    EXPECT_LT(sum.Highest(), kFullScale);
  }
}

// Headroom must come from the effects sitting under the tune, not from a quiet tune:
// the stage tune holds the loudness it was made with (-18.3 dBFS).
TEST_F(Mix, TheStageTuneKeepsItsLoudness) {
  const double rms = Decibels(tunes_[0].Rms());
  std::printf("stage tune: rms %.2f dBFS, peak %d\n", rms, tunes_[0].Within(1e9).Highest());
  EXPECT_GT(rms, -18.8);
  EXPECT_GT(Decibels(tunes_[1].Rms()), -18.0) << "the victory tune";
}

}  // namespace
