// Feeds arbitrary bytes to the picture loader, then draws, blends, collides and
// re-encodes whatever it accepted. Any out-of-bounds access or a picture that does
// not survive a save and reload is a fault.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/core.h"
#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

int Coordinate(const std::uint8_t* data, std::size_t size, std::size_t at) {
  if (size < at + 2) return 0;
  return static_cast<std::int16_t>(data[at] | data[at + 1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool started = false;
  if (!started) {
    started = true;
    SetSpriteColorKey(-1, PackRgb(255, 0, 255));
  }
  if (LoadSpriteFromMemory(1, data, size, 4) == 0) {
    if (core::FindPicture(1) != nullptr) __builtin_trap();  // a refused file leaves nothing
    return 0;
  }
  const core::Picture* const p = core::FindPicture(1);
  if (p == nullptr || p->width <= 0 || p->height <= 0) __builtin_trap();

  // the rows the loader accepted must come back unchanged through the writer
  const auto file = core::EncodeBmp(p->width, p->height, p->pixels.data());
  if (LoadSpriteFromMemory(2, file.data(), file.size(), 0) == 0) __builtin_trap();
  const core::Picture* const copy = core::FindPicture(2);
  if (copy->pixels != p->pixels) __builtin_trap();

  // positions and the selected part come from the bytes' tail
  const int x = Coordinate(data, size, size - 2), y = Coordinate(data, size, size - 4);
  const int sx = Coordinate(data, size, size - 6), sy = Coordinate(data, size, size - 8);
  DrawSpriteOpaque(1, x, y);
  DrawSpriteKeyed(1, y, x);
  SetSpriteSourceRect(1, sx, sy, x, y);
  DrawSpriteOpaque(1, -x, -y);
  DrawSpriteKeyed(1, x, -y);
  MakeSprite3D(1, 1);
  DrawSprite3DBlended(1, x, y, sx & 255);
  SpritesOverlapPixelwise(1, x, y, 2, y, x);
  SpritesOverlapPixelwise(2, sx, sy, 1, 0, 0);
  SpritesOverlapPixelwise(1, 0, 0, 1, x / 3, y / 3);
  return 0;
}
