// Sound effects and music on SDL2_mixer. Every sound and every music piece has a
// mixer channel of its own, so starting one again cuts only its own play and
// different ones sound together.
//
// The music pieces are MP3 files decoded whole into memory. A two-minute piece
// takes a few hundred milliseconds to decode, so each is decoded on a thread of its
// own while the game starts up; a start that comes before its piece is ready plays
// the piece from its beginning as soon as it is, unless a stop comes first.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/sound_convert.h"
#include "platform/core/wav.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

constexpr int kSoundNumbers = 16;  // sound n plays on channel n
constexpr int kMusicNumbers = 4;   // piece n plays on channel kSoundNumbers + n
constexpr int kChannels = kSoundNumbers + kMusicNumbers;
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputFrames = 1024;  // about 23 ms: short enough that cues feel immediate

struct Sound {
  Mix_Chunk* chunk = nullptr;
  std::vector<std::int16_t> samples;  // the chunk plays straight from these
};

struct Piece {
  std::mutex lock;  // between the game's thread and the piece's decoding thread
  Mix_Chunk* chunk = nullptr;
  bool decoding = false;
  bool startWhenDecoded = false;
  std::thread decoder;
};

struct Audio {
  bool deviceOpen = false;
  bool channelsReady = false;
  bool mp3 = false;
  int rate = kOutputRate;
  int channels = kOutputChannels;
  Sound sounds[kSoundNumbers];
  Piece pieces[kMusicNumbers];
};

Audio& State() {
  static Audio audio;
  return audio;
}

bool ValidSound(int n) { return n >= 0 && n < kSoundNumbers; }
bool ValidPiece(int n) { return n >= 0 && n < kMusicNumbers; }
int PieceChannel(int n) { return kSoundNumbers + n; }

bool OpenDevice() {
  Audio& a = State();
  if (a.deviceOpen) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  a.mp3 = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
  if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  a.rate = rate;
  a.channels = channels;
  a.deviceOpen = true;
  return true;
}

void FreeSound(Sound& s) {
  if (s.chunk) {
    Mix_FreeChunk(s.chunk);  // stops every channel that plays it first
    s.chunk = nullptr;
  }
  s.samples.clear();
  s.samples.shrink_to_fit();
}

// Waits for the piece's decoding to end, then frees it.
void FreePiece(Piece& p) {
  if (p.decoder.joinable()) p.decoder.join();
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.chunk) {
    Mix_FreeChunk(p.chunk);
    p.chunk = nullptr;
  }
  p.decoding = false;
  p.startWhenDecoded = false;
}

void Decode(Piece* piece, int channel, std::string path) {
  // One decoding at a time: the mixer's decoders are not promised to be reentrant.
  static std::mutex oneAtATime;
  Mix_Chunk* chunk = nullptr;
  {
    std::lock_guard<std::mutex> turn(oneAtATime);
    chunk = Mix_LoadWAV(path.c_str());
  }
  std::lock_guard<std::mutex> hold(piece->lock);
  piece->chunk = chunk;
  piece->decoding = false;
  if (chunk && piece->startWhenDecoded) Mix_PlayChannel(channel, chunk, 0);
  piece->startWhenDecoded = false;
}

std::string SlashPath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace

int InitMusicPlayback() { return OpenDevice() ? 1 : 0; }

int InitSoundOutput() {
  Audio& a = State();
  if (!OpenDevice()) return 0;
  if (Mix_AllocateChannels(kChannels) < kChannels) return 0;
  Mix_Volume(-1, MIX_MAX_VOLUME);
  a.channelsReady = true;
  return 1;
}

int LoadSoundFromMemory(int number, const unsigned char* image, std::size_t size) {
  Audio& a = State();
  if (!ValidSound(number)) return 0;
  Sound& s = a.sounds[number];
  FreeSound(s);
  if (!a.channelsReady) return 0;
  const std::optional<core::WavFormat> format = core::ParseWav(image, size);
  if (!format) return 0;
  s.samples = core::ConvertSound(*format, image, a.rate, a.channels);
  const auto bytes = static_cast<Uint32>(s.samples.size() * sizeof(std::int16_t));
  s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.data()), bytes);
  if (!s.chunk) {
    s.samples.clear();
    return 0;
  }
  return 1;
}

void StartSound(int number, int flags) {
  if (!ValidSound(number) || !State().sounds[number].chunk) return;
  Mix_HaltChannel(number);
  Mix_PlayChannel(number, State().sounds[number].chunk, flags != 0 ? -1 : 0);
}

void HaltSound(int number) {
  if (!ValidSound(number) || !State().sounds[number].chunk) return;
  Mix_HaltChannel(number);
}

void OpenMusicFile(int number, const std::string& path) {
  Audio& a = State();
  if (!ValidPiece(number)) return;
  Piece& p = a.pieces[number];
  FreePiece(p);
  if (!a.channelsReady || !a.mp3) return;
  const std::string file = SlashPath(path);
  // A missing file is found out here, at once; one that cannot be decoded only
  // when its decoding fails, and either leaves the piece empty.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  std::lock_guard<std::mutex> hold(p.lock);
  p.decoding = true;
  p.decoder = std::thread(Decode, &p, PieceChannel(number), file);
}

void StartMusic(int number, Handle) {
  if (!ValidPiece(number)) return;
  Piece& p = State().pieces[number];
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.chunk) {
    Mix_HaltChannel(PieceChannel(number));
    Mix_PlayChannel(PieceChannel(number), p.chunk, 0);
  } else if (p.decoding) {
    p.startWhenDecoded = true;
  }
}

void StopMusic(int number) {
  if (!ValidPiece(number)) return;
  Piece& p = State().pieces[number];
  std::lock_guard<std::mutex> hold(p.lock);
  p.startWhenDecoded = false;
  if (p.chunk) Mix_HaltChannel(PieceChannel(number));
}

namespace sdl {

void ShutdownAudio() {
  Audio& a = State();
  for (Piece& p : a.pieces) FreePiece(p);
  if (!a.deviceOpen) return;
  Mix_HaltChannel(-1);
  for (Sound& s : a.sounds) FreeSound(s);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  a.deviceOpen = false;
  a.channelsReady = false;
  a.mp3 = false;
}

}  // namespace sdl
