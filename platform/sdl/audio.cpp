// Sound effects and music on SDL2_mixer. Every sound has a mixer channel of its own,
// so starting one again cuts only its own play and different ones sound together;
// the music plays beside them on the mixer's music stream.
//
// A music piece is streamed from its file while it plays, decoded a little at a time
// on the mixer's own thread, so nothing of it waits at start-up or sits decoded in
// memory. The music stream plays one piece at a time: the game never starts one
// piece while the other still plays (each start of a piece comes after both were
// stopped, or after the other has ended).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/sound_convert.h"
#include "platform/core/wav.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace {

constexpr int kSoundNumbers = 16;  // sound n plays on channel n
constexpr int kMusicNumbers = 4;
constexpr int kChannels = kSoundNumbers;
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputFrames = 1024;  // about 23 ms: short enough that cues feel immediate

struct Sound {
  Mix_Chunk* chunk = nullptr;
  std::vector<std::int16_t> samples;  // the chunk plays straight from these
};


struct Audio {
  bool deviceOpen = false;
  bool channelsReady = false;
  bool mp3 = false;
  int rate = kOutputRate;
  int channels = kOutputChannels;
  Sound sounds[kSoundNumbers];
  Mix_Music* pieces[kMusicNumbers] = {};
  int pieceOnStream = -1;  // the piece last started on the music stream
};

Audio& State() {
  static Audio audio;
  return audio;
}

bool ValidSound(int n) { return n >= 0 && n < kSoundNumbers; }
bool ValidPiece(int n) { return n >= 0 && n < kMusicNumbers; }

bool OpenDevice() {
  Audio& a = State();
  if (a.deviceOpen) return true;
  if (sdl::StartSubsystems(SDL_INIT_AUDIO) != 0) return false;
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

void FreePiece(int number) {
  Audio& a = State();
  if (a.pieces[number] == nullptr) return;
  Mix_FreeMusic(a.pieces[number]);  // halts it first if it plays
  a.pieces[number] = nullptr;
  if (a.pieceOnStream == number) a.pieceOnStream = -1;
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
  FreePiece(number);
  if (!a.channelsReady || !a.mp3) return;
  const std::string file = core::SystemPath(path);
  // A missing file, or one that is no MP3 the decoder can play, leaves the piece empty.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return;
  a.pieces[number] = Mix_LoadMUSType_RW(SDL_RWFromFile(file.c_str(), "rb"), MUS_MP3, 1);
}

// The piece plays once (one pass) from its beginning, at full volume as the sounds do.
void StartMusic(int number, Handle) {
  Audio& a = State();
  if (!ValidPiece(number) || a.pieces[number] == nullptr) return;
  Mix_HaltMusic();
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  if (Mix_PlayMusic(a.pieces[number], 1) == 0) a.pieceOnStream = number;
}

// A piece that is not on the stream is at rest already: its next start plays it from
// its beginning.
void StopMusic(int number) {
  Audio& a = State();
  if (!ValidPiece(number) || a.pieces[number] == nullptr) return;
  if (a.pieceOnStream != number) return;
  Mix_HaltMusic();
  a.pieceOnStream = -1;
}

namespace sdl {

void ShutdownAudio() {
  Audio& a = State();
  for (int n = 0; n < kMusicNumbers; ++n) FreePiece(n);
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
