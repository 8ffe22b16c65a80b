// Small pictures and sounds made in memory for tests, in the same file variants as
// the built-in ones.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/platform.h"

constexpr std::uint32_t kMagenta = PackRgb(255, 0, 255);

// A 24-bit bottom-up BMP whose file-size field counts two bytes more than the
// headers and rows, followed by those two zero bytes.
inline std::vector<unsigned char> MakeBmp(int w, int h,
                                          const std::function<std::uint32_t(int, int)>& colourAt) {
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * h);
  std::vector<unsigned char> b(54 + dataSize + 2, 0);
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, 54 + dataSize + 2);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y) {
    unsigned char* row = &b[54 + static_cast<std::size_t>(h - 1 - y) * rowBytes];
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colourAt(x, y);
      row[x * 3 + 0] = static_cast<unsigned char>(c >> 16);  // blue
      row[x * 3 + 1] = static_cast<unsigned char>(c >> 8);   // green
      row[x * 3 + 2] = static_cast<unsigned char>(c);        // red
    }
    for (int pad = w * 3; pad < rowBytes; ++pad) row[pad] = 0xA5;  // fill bytes need not be 0
  }
  return b;
}

// Loads picture n as a w x h block of one colour (keyed on the current default key).
inline int LoadSolidPicture(int n, int w, int h, std::uint32_t colour, int mode = 0) {
  const auto bmp = MakeBmp(w, h, [&](int, int) { return colour; });
  return LoadSpriteFromMemory(n, bmp.data(), bmp.size(), mode);
}
