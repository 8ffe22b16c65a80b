// The picture store as the core's drawing, collision and file code share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/core.h"

namespace core {

// A picture with its opacity mask for pixel-exact collisions: one bit per pixel,
// set where the pixel differs from the picture's key. Each mask row has one spare
// zero word at its end, so a 64-bit window may start at any column of the row.
struct StoredPicture {
  Picture picture;
  int maskStride = 0;  // 64-bit words per mask row
  std::vector<std::uint64_t> mask;

  const std::uint64_t* MaskRow(int row) const {
    return mask.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(maskStride);
  }
};

// nullptr when the number is outside 0..kMaxPictureNumber or holds no picture.
const StoredPicture* FindStoredPicture(int number);

// Puts w x h pixels (row-major, top row first, the screen's order) under number,
// replacing what it held: keyed on the default key in force, the whole picture
// selected, its mask built. False for a number outside the store.
bool StorePicture(int number, int width, int height, std::vector<std::uint32_t>&& pixels, int mode);
void RemovePicture(int number);
void MarkSprite3DMade(int number);  // sets the picture's sprite3d flag
void ResetSprites3D();              // every 3D sprite gone, no pass open

// Decodes the built-in 24-bit BMP variant into the screen's order; false for anything malformed, without
// reading outside the given bytes.
bool DecodeBmp(const unsigned char* data, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& pixels);

// Encodes pixels in the screen's order as a 24-bit bottom-up BMP file.
std::vector<unsigned char> EncodeBmp(int width, int height, const std::uint32_t* pixels);

// The part of a w x h block placed at (x, y) that lies on the screen: screen
// columns x0..x1-1 and rows y0..y1-1, starting at column skipX and row skipY of the
// block. Empty when the block lies wholly outside the screen.
struct ScreenClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, skipX = 0, skipY = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
ScreenClip ClipToScreen(int x, int y, int w, int h);

}  // namespace core
