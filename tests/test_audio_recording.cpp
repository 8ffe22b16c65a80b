// The headless sound and music layer: every call recorded in order in the form
// tests read, loads judged as the real backend judges them, and a missing device
// failing both set-up calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/platform.h"
#include "tests/temp_folder.h"
#include "tests/wav_fixture.h"

namespace {

namespace fs = std::filesystem;

// Calls the platform's sound and music functions and reads back what the headless backend kept:
// the call log, the sounds held and the music pieces held. That state outlives a test, so it is
// reset before and after each one. Tests that need a working device set up music playback first
// and sound output second, then load or open. The music files they open are written to a temporary
// folder owned by the fixture.
class HeadlessAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
  }
  void TearDown() override {
    headless::Reset();
  }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path p = folder_ / name;
    // The stream is a temporary destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed out.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  TempFolder temp_;
  // Initialised from temp_, so it has to stay declared after it: members are initialised in
  // declaration order.
  const fs::path& folder_ = temp_.Path();
};

// Frames of MPEG-1 Layer III at 128 kbit/s and 44100 Hz: 417 bytes each.
std::vector<unsigned char> Mp3Frames(int count) {
  std::vector<unsigned char> f;
  for (int i = 0; i < count; ++i) {
    std::vector<unsigned char> frame(417, 0);
    // FF FB is the frame sync with MPEG-1 Layer III and no checksum; 0x90 selects 128 kbit/s at
    // 44100 Hz without padding. The length follows: 144 * 128000 / 44100 is 417.9, cut to 417.
    frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x64;
    f.insert(f.end(), frame.begin(), frame.end());
  }
  return f;
}

std::vector<unsigned char> WithId3(std::vector<unsigned char> audio) {
  // The last four bytes hold the tag size, seven bits in each, so 0x01, 0x02 means 1 * 128 + 2.
  // The ten header bytes are not counted in it, which puts the first audio byte at offset 140.
  std::vector<unsigned char> tag = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x01, 0x02};  // 130 bytes
  tag.resize(10 + 130, 0);
  tag.insert(tag.end(), audio.begin(), audio.end());
  return tag;
}

TEST_F(HeadlessAudio, RecordsEveryCallInOrder) {
  ASSERT_EQ(InitMusicPlayback(), 1);
  ASSERT_EQ(InitSoundOutput(), 1);
  const std::vector<unsigned char> wav = WavFixture{}.Build();
  EXPECT_NE(LoadSoundFromMemory(4, wav.data(), wav.size()), 0);
  StartSound(6, 1);
  StartSound(2, 0);
  HaltSound(7);
  OpenMusicFile(1, "audio\\st01.mp3");
  StartMusic(1, 0);
  StopMusic(3);
  // The two set-up calls leave no entry, the path is logged with forward slashes, and the second
  // argument of StartMusic is left out.
  const std::vector<std::string> expected = {
      "LoadSound 4", "StartSound 6 1", "StartSound 2 0", "HaltSound 7",
      "OpenMusicFile 1 audio/st01.mp3", "StartMusic 1", "StopMusic 3"};
  EXPECT_EQ(headless::AudioLog(), expected);
  headless::ClearAudioLog();
  EXPECT_TRUE(headless::AudioLog().empty());
  EXPECT_TRUE(headless::SoundHeld(4));
}

TEST_F(HeadlessAudio, LoadsOnlyWhatTheRealBackendWouldPlay) {
  const std::vector<unsigned char> good = WavFixture{}.Build();
  WavFixture lying;
  lying.dataBytes = 4000;
  const std::vector<unsigned char> bad = lying.Build();

  // Before the sound output is set up nothing loads.
  EXPECT_EQ(LoadSoundFromMemory(0, good.data(), good.size()), 0);
  EXPECT_FALSE(headless::SoundHeld(0));

  ASSERT_EQ(InitMusicPlayback(), 1);
  ASSERT_EQ(InitSoundOutput(), 1);
  EXPECT_NE(LoadSoundFromMemory(0, good.data(), good.size()), 0);
  EXPECT_TRUE(headless::SoundHeld(0));
  // A malformed file replaces the sound with nothing.
  EXPECT_EQ(LoadSoundFromMemory(0, bad.data(), bad.size()), 0);
  EXPECT_FALSE(headless::SoundHeld(0));
  EXPECT_EQ(LoadSoundFromMemory(1, nullptr, 0), 0);
  // Refused loads are logged like the accepted one, even the one made before set-up.
  EXPECT_EQ(headless::AudioLog(), (std::vector<std::string>{"LoadSound 0", "LoadSound 0",
                                                             "LoadSound 0", "LoadSound 1"}));
}

TEST_F(HeadlessAudio, HoldsAMusicPieceOnlyForAnMp3File) {
  ASSERT_EQ(InitMusicPlayback(), 1);
  ASSERT_EQ(InitSoundOutput(), 1);
  const std::vector<unsigned char> twoFrames = Mp3Frames(2);
  std::vector<unsigned char> brokenSecond = twoFrames;
  // Offset 417 is the first byte of the second frame, so its sync is broken while the first frame
  // stays whole. A lone frame that ends with the file is accepted; wrong bytes where the next
  // header belongs are not.
  brokenSecond[417] = 0x00;
  struct Case {
    const char* name;
    std::string path;
    bool held;
  };
  const std::vector<Case> cases = {
      {"two frames", Write("a.mp3", twoFrames), true},
      {"ID3 tag and frames", Write("b.mp3", WithId3(Mp3Frames(3))), true},
      {"a single frame", Write("c.mp3", Mp3Frames(1)), true},
      {"missing file", (folder_ / "none.mp3").string(), false},
      {"empty file", Write("d.mp3", {}), false},
      {"text", Write("e.mp3", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}), false},
      {"a WAVE file", Write("f.mp3", WavFixture{}.Build()), false},
      {"first frame header without a second", Write("g.mp3", brokenSecond), false},
      {"ID3 tag alone", Write("h.mp3", WithId3({})), false},
      {"a folder", folder_.string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMusicFile(3, "audio\\st02.mp3");  // empties the number first
    OpenMusicFile(3, c.path);
    EXPECT_EQ(headless::MusicPieceHeld(3), c.held);
    EXPECT_EQ(headless::AudioLog().back(), "OpenMusicFile 3 " + c.path);
  }
}

TEST_F(HeadlessAudio, AMissingDeviceFailsBothSetUpCallsUntilReset) {
  headless::SetAudioAvailable(false);
  EXPECT_EQ(InitMusicPlayback(), 0);
  EXPECT_EQ(InitSoundOutput(), 0);
  const std::vector<unsigned char> wav = WavFixture{}.Build();
  EXPECT_EQ(LoadSoundFromMemory(2, wav.data(), wav.size()), 0);
  // Brings the device back as well as clearing the log, so the set-up calls below succeed without
  // another SetAudioAvailable.
  headless::Reset();
  EXPECT_TRUE(headless::AudioLog().empty());
  EXPECT_EQ(InitMusicPlayback(), 1);
  EXPECT_EQ(InitSoundOutput(), 1);
}

}  // namespace
