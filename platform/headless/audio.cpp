// Sound and music without a sound card: every call is recorded in order, and the
// loads are checked as the real backend checks them, so a file the game could not
// play on a real machine is refused here too.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/wav.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_internal.h"
#include "platform/platform.h"

namespace {

struct AudioState {
  bool available = true;
  bool musicReady = false;
  bool soundReady = false;
  std::set<int> sounds;
  std::set<int> pieces;
  std::vector<std::string> log;
};

AudioState& State() {
  static AudioState state;
  return state;
}

void Record(const std::string& call) { State().log.push_back(call); }

bool ValidFrameHeader(const unsigned char* h) {
  const int version = (h[1] >> 3) & 3;  // 1 is reserved
  const int layer = (h[1] >> 1) & 3;    // 0 is reserved
  const int bitrate = h[2] >> 4;        // 0 (free format) and 15 are not playable here
  const int rate = (h[2] >> 2) & 3;     // 3 is reserved
  return h[0] == 0xFF && (h[1] & 0xE0) == 0xE0 && version != 1 && layer != 0 && bitrate != 0 &&
         bitrate != 15 && rate != 3;
}

// Bytes of a Layer III frame, so that a second frame can be looked for where the
// first one ends; 0 for other layers, which are then judged on one header.
std::size_t LayerThreeFrameBytes(const unsigned char* h) {
  static constexpr int kMpeg1Kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr int kMpeg2Kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};
  const int version = (h[1] >> 3) & 3;
  if (((h[1] >> 1) & 3) != 1) return 0;
  const bool mpeg1 = version == 3;
  const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[h[2] >> 4];
  int rate = kMpeg1Rates[(h[2] >> 2) & 3];
  if (version == 2) rate /= 2;
  if (version == 0) rate /= 4;
  const int padding = (h[2] >> 1) & 1;
  return static_cast<std::size_t>((mpeg1 ? 144 : 72) * kbps * 1000 / rate + padding);
}

// An MP3 file: an optional ID3v2 tag, then an MPEG audio frame header, and where
// the file goes on past that frame, the next frame's header right after it.
bool LooksLikeMp3(const std::vector<unsigned char>& f) {
  std::size_t at = 0;
  if (f.size() >= 10 && f[0] == 'I' && f[1] == 'D' && f[2] == '3') {
    std::size_t tag = 0;
    for (std::size_t i = 6; i < 10; ++i) {
      if (f[i] & 0x80) return false;
      tag = tag << 7 | f[i];
    }
    at = 10 + tag + ((f[5] & 0x10) ? 10 : 0);
  }
  if (at > f.size() || f.size() - at < 4 || !ValidFrameHeader(&f[at])) return false;
  const std::size_t frame = LayerThreeFrameBytes(&f[at]);
  if (frame == 0 || f.size() - at < frame + 4) return true;
  return ValidFrameHeader(&f[at + frame]);
}

// The whole file, or nothing when it is missing, unreadable or not a plain file.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::vector<unsigned char> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  unsigned char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  std::fclose(f);
  return bytes;
}

}  // namespace

int InitMusicPlayback() {
  State().musicReady = State().available;
  return State().musicReady ? 1 : 0;
}

int InitSoundOutput() {
  State().soundReady = State().available;
  return State().soundReady ? 1 : 0;
}

int LoadSoundFromMemory(int number, const unsigned char* image, std::size_t size) {
  Record("LoadSound " + std::to_string(number));
  State().sounds.erase(number);
  if (!State().soundReady || !core::ParseWav(image, size)) return 0;
  State().sounds.insert(number);
  return 1;
}

void StartSound(int number, int flags) {
  Record("StartSound " + std::to_string(number) + " " + std::to_string(flags));
}

void HaltSound(int number) { Record("HaltSound " + std::to_string(number)); }

void OpenMusicFile(int number, const std::string& path) {
  const std::string file = core::SystemPath(path);
  Record("OpenMusicFile " + std::to_string(number) + " " + file);
  State().pieces.erase(number);
  if (!State().musicReady) return;
  if (LooksLikeMp3(ReadFile(file))) State().pieces.insert(number);
}

void StartMusic(int number, Handle) { Record("StartMusic " + std::to_string(number)); }

void StopMusic(int number) { Record("StopMusic " + std::to_string(number)); }

namespace headless {

const std::vector<std::string>& AudioLog() { return State().log; }

void ClearAudioLog() { State().log.clear(); }

void SetAudioAvailable(bool available) { State().available = available; }

bool AudioAvailable() { return State().available; }

void ResetAudio() { State() = AudioState{}; }

bool SoundHeld(int number) { return State().sounds.count(number) != 0; }

bool MusicPieceHeld(int number) { return State().pieces.count(number) != 0; }

}  // namespace headless
