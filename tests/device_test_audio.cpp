// Sound and music on the real SDL2_mixer backend, mixed by SDL's disk driver into a
// file that the test reads back: a restarted sound is heard once from its latest
// start, a looped one repeats until halted, different sounds mix, and a music file
// that is missing leaves its piece silent while everything else plays on.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"
#include "tests/temp_folder.h"
#include "tests/wav_fixture.h"

namespace {

namespace fs = std::filesystem;

std::atomic<long> buffersMixed{0};
std::atomic<long> buffersHeard{0};  // buffers with any sound in them

void CountBuffer(void*, Uint8* stream, int bytes) {
  if (std::any_of(stream, stream + bytes, [](Uint8 b) { return b != 0; })) ++buffersHeard;
  ++buffersMixed;
}

// Waits until the mixer has finished `count` more buffers (each 1024 frames).
void WaitBuffers(long count) {
  const long target = buffersMixed.load() + count;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (buffersMixed.load() < target && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(buffersMixed.load(), target) << "the mixer stopped";
}

// Stereo 16-bit frames at the device's rate, so the mix holds them bit for bit.
struct Frames {
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t Count() const { return samples.size() / 2; }
};

Frames Noise(std::size_t frames, std::uint32_t seed) {
  Frames f;
  for (std::size_t i = 0; i < frames * 2; ++i) {
    seed = seed * 1664525u + 1013904223u;
    f.samples.push_back(static_cast<std::int16_t>(static_cast<int>(seed >> 16) % 16000 - 8000));
  }
  return f;
}

std::vector<unsigned char> AsWav(const Frames& f) {
  WavFixture w;
  w.rate = 44100, w.bits = 16, w.channels = 2;
  w.samples.clear();
  for (std::int16_t v : f.samples) {
    w.samples.push_back(static_cast<unsigned char>(v & 0xFF));
    w.samples.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  return w.Build();
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder_ / "mix.raw").c_str(), 1);
    // About five times real time: fast, yet slow enough that a play lasting half a
    // second spans many buffers, so a restart lands in the middle of it.
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    ASSERT_EQ(InitMusicPlayback(), 1);
    ASSERT_EQ(InitSoundOutput(), 1);
    Mix_SetPostMix(CountBuffer, nullptr);
    WaitBuffers(1);
  }
  void TearDown() override {
    sdl::ShutdownAudio();
  }
  // Ends the mix and gives everything it wrote, from the first sound on.
  Frames Mixed() {
    WaitBuffers(3);
    Mix_SetPostMix(nullptr, nullptr);
    sdl::ShutdownAudio();
    std::ifstream in(folder_ / "mix.raw", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Frames all;
    all.samples.resize(bytes.size() / 2);
    std::memcpy(all.samples.data(), bytes.data(), all.samples.size() * 2);
    std::size_t first = 0;
    while (first < all.samples.size() && all.samples[first] == 0) ++first;
    all.samples.erase(all.samples.begin(), all.samples.begin() + static_cast<long>(first - first % 2));
    return all;
  }
  TempFolder temp_;
  const fs::path& folder_ = temp_.Path();
};

bool SameAt(const Frames& mix, std::size_t at, const Frames& sound, std::size_t frames) {
  if ((at + frames) * 2 > mix.samples.size()) return false;
  return std::equal(sound.samples.begin(), sound.samples.begin() + static_cast<long>(frames * 2),
                    mix.samples.begin() + static_cast<long>(at * 2));
}

bool SilentFrom(const Frames& mix, std::size_t at) {
  return std::all_of(mix.samples.begin() + static_cast<long>(std::min(at * 2, mix.samples.size())),
                     mix.samples.end(), [](std::int16_t v) { return v == 0; });
}

TEST_F(DiskAudio, ARestartCutsThePlayAndBeginsAnew) {
  const Frames a = Noise(22050, 7);
  const std::vector<unsigned char> wav = AsWav(a);
  ASSERT_EQ(LoadSoundFromMemory(2, wav.data(), wav.size()), 1);
  StartSound(2, 0);
  WaitBuffers(4);
  StartSound(2, 0);
  while (Mix_Playing(2)) WaitBuffers(1);
  const Frames mix = Mixed();

  // The mix is the first play up to the restart, then one whole play, then silence:
  // never the two plays overlapped.
  std::size_t restart = 0;
  for (std::size_t k = 1; k < a.Count() && restart == 0; ++k) {
    if (SameAt(mix, k, a, a.Count())) restart = k;
  }
  ASSERT_GT(restart, 0u) << "no whole play from the start after the restart";
  EXPECT_TRUE(SameAt(mix, 0, a, restart));
  EXPECT_TRUE(SilentFrom(mix, restart + a.Count()));
}

TEST_F(DiskAudio, ALoopRepeatsUntilHaltedAndADoubleStartPlaysOnce) {
  const Frames loop = Noise(2048, 11);
  const Frames shot = Noise(3000, 13);
  const std::vector<unsigned char> loopWav = AsWav(loop);
  const std::vector<unsigned char> shotWav = AsWav(shot);
  ASSERT_EQ(LoadSoundFromMemory(6, loopWav.data(), loopWav.size()), 1);
  ASSERT_EQ(LoadSoundFromMemory(0, shotWav.data(), shotWav.size()), 1);
  StartSound(6, 1);
  WaitBuffers(10);
  HaltSound(6);
  WaitBuffers(2);
  StartSound(0, 0);
  StartSound(0, 0);  // at once: still one play
  while (Mix_Playing(0)) WaitBuffers(1);
  const Frames mix = Mixed();

  std::size_t at = 0;
  int repeats = 0;
  while (SameAt(mix, at, loop, loop.Count())) at += loop.Count(), ++repeats;
  EXPECT_GE(repeats, 3);
  // The halt leaves at most a part of one more turn, then silence until the shot.
  std::size_t end = at;
  while (end < mix.Count() && end - at < loop.Count() &&
         mix.samples[end * 2] == loop.samples[(end - at) * 2]) {
    ++end;
  }
  std::size_t shotAt = end;
  while (shotAt < mix.Count() && mix.samples[shotAt * 2] == 0 && mix.samples[shotAt * 2 + 1] == 0) ++shotAt;
  EXPECT_TRUE(SameAt(mix, shotAt, shot, shot.Count()));
  EXPECT_TRUE(SilentFrom(mix, shotAt + shot.Count()));
}

TEST_F(DiskAudio, SoundsPlayOverEachOther) {
  const Frames longer = Noise(20000, 17);
  const Frames shorter = Noise(1500, 19);
  const std::vector<unsigned char> a = AsWav(longer), b = AsWav(shorter);
  ASSERT_EQ(LoadSoundFromMemory(4, a.data(), a.size()), 1);
  ASSERT_EQ(LoadSoundFromMemory(3, b.data(), b.size()), 1);
  StartSound(4, 0);
  WaitBuffers(3);
  StartSound(3, 0);
  while (Mix_Playing(4) || Mix_Playing(3)) WaitBuffers(1);
  Frames mix = Mixed();

  // Take the longer sound out of the mix: what is left is the shorter one, whole.
  ASSERT_GE(mix.Count(), longer.Count());
  for (std::size_t i = 0; i < longer.samples.size(); ++i) mix.samples[i] -= longer.samples[i];
  std::size_t start = 0;
  while (start < mix.Count() && mix.samples[start * 2] == 0) ++start;
  EXPECT_GT(start, 0u);
  EXPECT_TRUE(SameAt(mix, start, shorter, shorter.Count()));
  EXPECT_TRUE(SilentFrom(mix, start + shorter.Count()));
}

TEST_F(DiskAudio, AMissingMusicFileLeavesItsPieceSilent) {
  OpenMusicFile(1, "no such folder\\st01.mp3");
  OpenMusicFile(3, folder_.string());  // a folder is no music file either
  StartMusic(1, 0);
  StartMusic(3, 0);
  WaitBuffers(5);
  StopMusic(1);
  StopMusic(3);
  // The sounds play on as ever.
  const Frames shot = Noise(1000, 23);
  const std::vector<unsigned char> wav = AsWav(shot);
  ASSERT_EQ(LoadSoundFromMemory(1, wav.data(), wav.size()), 1);
  StartSound(1, 0);
  while (Mix_Playing(1)) WaitBuffers(1);
  const Frames mix = Mixed();
  EXPECT_TRUE(SameAt(mix, 0, shot, shot.Count()));
  EXPECT_TRUE(SilentFrom(mix, shot.Count()));
}

// The game's own victory tune, when the generator has written it: streamed from its
// file, it plays as soon as it is started; a stop silences it, and a sound plays
// together with it.
TEST_F(DiskAudio, AMusicPieceStreamsFromItsFileAndStops) {
  const fs::path tune = fs::path(__FILE__).parent_path().parent_path() / "audio" / "st02.mp3";
  if (!fs::exists(tune)) GTEST_SKIP() << "no " << tune;
  OpenMusicFile(3, tune.string());
  StartMusic(3, 0);
  for (int i = 0; i < 2000 && buffersHeard.load() == 0; ++i) WaitBuffers(1);
  ASSERT_GT(buffersHeard.load(), 0) << "the piece never started";
  WaitBuffers(20);
  EXPECT_GE(buffersHeard.load(), 20);
  StopMusic(1);  // another piece's stop leaves it playing
  const long before = buffersHeard.load();
  WaitBuffers(5);
  EXPECT_GE(buffersHeard.load(), before + 4);
  StopMusic(3);
  WaitBuffers(2);
  const long heard = buffersHeard.load();
  WaitBuffers(10);
  EXPECT_EQ(buffersHeard.load(), heard) << "silent once stopped";
}

}  // namespace
