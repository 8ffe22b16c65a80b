// What the device-free core offers the device backends and the tests: the back
// buffer, the picture store, the keyboard state, the random seed and the shutdown.
// The game never includes this header.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The back buffer: 640x480 pixels, row-major, each pixel as PackRgb makes it
// (red in the low byte; the top byte is 0). Presenting uploads exactly these bytes
// (SDL_PIXELFORMAT_ABGR8888 / RGBA32 on a little-endian machine).
std::uint32_t* BackBuffer();

// A numbered picture as the loaders left it; nullptr when the number holds none.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first, PackRgb colours
  std::uint32_t key = 0;              // transparent colour, top byte 0
  int mode = 0;                       // 0 plain, 4 for 3D use
  bool sprite3d = false;              // MakeSprite3D made a 3D sprite on it
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // selected part (whole picture by default)
};
const Picture* FindPicture(int number);
constexpr int kMaxPictureNumber = 255;

// The keyboard: the device backend hands over each poll's 256 key states (by
// DirectInput scan code); readOk false means the read failed and every key is up.
void StoreKeyboardPoll(const bool (&down)[256], bool readOk);

// Makes RandomInclusive repeatable (tests and benchmarks); without a call the
// generator seeds itself at its first draw.
void SeedRandom(std::uint64_t seed);

// Releases pictures, 3D sprites, lists, tables and the settings file, and resets the
// key flags and colour key to their start-up values; used by EndProgram and by the
// tests between runs.
void ShutdownCore();

}  // namespace core
