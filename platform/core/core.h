// What the device-free core offers the device backends and the tests: the back
// buffer, the picture store, the keyboard state, the random seed and the shutdown.
// The game never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Four pixels at a time, through the compiler's portable vector types (GCC and Clang).
using Lanes = std::uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

// The screen's own pixel order, which the back buffer and every picture hold: blue in
// the low byte, then green, then red, the top byte 0 (SDL_PIXELFORMAT_XRGB8888, the
// order of an X11 window at 24 or 32 bits), so that presenting is one plain copy.
// Colours in PackRgb's order (red in the low byte) are turned into it where they come
// in (fill colour, colour key, decoded pictures, text) and back where they leave (the
// screenshot file; the tests' reading of pixels). The one conversion is its own
// inverse: red and blue change places.
constexpr std::uint32_t SwapRedBlue(std::uint32_t colour) {
  return (colour & 0x0000FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}
constexpr std::uint32_t ScreenColour(std::uint32_t packRgb) { return SwapRedBlue(packRgb); }
constexpr std::uint32_t PackedColour(std::uint32_t screen) { return SwapRedBlue(screen); }

// The back buffer: 640x480 pixels, row-major, in the screen's order (top byte 0).
std::uint32_t* BackBuffer();
// Moves the back buffer, its pixels with it, into `pixels`: 640x480 in the screen's
// order, rows 2560 bytes apart, such as a window's own, so that presenting needs no
// copy at all. nullptr moves it back into the core's own memory, which the backend
// does before the memory it gave goes away.
void PlaceBackBuffer(std::uint32_t* pixels);
// One pixel of the back buffer as PackRgb would make it.
inline std::uint32_t BackBufferRgb(int x, int y) {
  return PackedColour(BackBuffer()[y * kScreenWidth + x]);
}

// A numbered picture as the loaders left it; nullptr when the number holds none.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, top row first, in the screen's order
  std::uint32_t key = 0;              // transparent colour in the screen's order, top byte 0
  std::uint32_t Rgb(int x, int y) const {  // a pixel as PackRgb would make it
    return PackedColour(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)]);
  }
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
