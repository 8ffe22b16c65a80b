// Windows BMP files: the 24-bit bottom-up variant that the built-in pictures use,
// read from memory, and the screenshot written to disk.
#include <string>

#include "platform/core/files.h"
#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
// Far above any picture of the game, and small enough that no size sum can overflow.
constexpr std::int32_t kMaxSide = 16384;
// 72 dots per inch, as most programs write it.
constexpr std::uint32_t kPixelsPerMetre = 2835;

std::uint32_t Read32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Write32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Write16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

std::size_t RowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

namespace core {

// The file-size field is not checked: the built-in files count two bytes more than
// they hold, and nothing is read from it. Everything else that decides where the
// pixels lie is checked against the bytes actually given.
bool DecodeBmp(const unsigned char* data, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& pixels) {
  if (size < kHeadersSize || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t offset = Read32(data + 10);
  const std::uint32_t headerSize = Read32(data + 14);
  const auto w = static_cast<std::int32_t>(Read32(data + 18));
  const auto h = static_cast<std::int32_t>(Read32(data + 22));
  if (headerSize != kInfoHeaderSize || Read16(data + 26) != 1 || Read16(data + 28) != 24 ||
      Read32(data + 30) != 0) {
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  if (offset < kHeadersSize || offset > size) return false;
  const std::size_t rowBytes = RowBytes(w);
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(h);
  if (pixelBytes > size - offset) return false;

  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    // rows are stored bottom row first
    const unsigned char* from = data + offset + static_cast<std::size_t>(h - 1 - y) * rowBytes;
    std::uint32_t* to = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // the file's blue, green, red are the screen's order byte for byte
    for (int x = 0; x < w; ++x, from += 3) {
      to[x] = static_cast<std::uint32_t>(from[0]) | static_cast<std::uint32_t>(from[1]) << 8 |
              static_cast<std::uint32_t>(from[2]) << 16;
    }
  }
  width = w;
  height = h;
  return true;
}

std::vector<unsigned char> EncodeBmp(int width, int height, const std::uint32_t* pixels) {
  const std::size_t rowBytes = RowBytes(width);
  const std::size_t dataBytes = rowBytes * static_cast<std::size_t>(height);
  std::vector<unsigned char> file(kHeadersSize + dataBytes, 0);
  unsigned char* const h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  Write32(h + 2, static_cast<std::uint32_t>(file.size()));
  Write32(h + 10, kHeadersSize);
  Write32(h + 14, kInfoHeaderSize);
  Write32(h + 18, static_cast<std::uint32_t>(width));
  Write32(h + 22, static_cast<std::uint32_t>(height));
  Write16(h + 26, 1);
  Write16(h + 28, 24);
  Write32(h + 34, static_cast<std::uint32_t>(dataBytes));
  Write32(h + 38, kPixelsPerMetre);
  Write32(h + 42, kPixelsPerMetre);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from =
        pixels + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    unsigned char* to = h + kHeadersSize + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x, to += 3) {
      to[0] = static_cast<unsigned char>(from[x]);        // blue
      to[1] = static_cast<unsigned char>(from[x] >> 8);   // green
      to[2] = static_cast<unsigned char>(from[x] >> 16);  // red
    }
  }
  return file;
}

}  // namespace core

// Through the core's safe replacement, so the target is either the complete new
// picture or whatever it was before.
int SaveSpriteAsBmp(int number, const std::string& path) {
  const core::Picture* const p = core::FindPicture(number);
  if (p == nullptr) return 0;
  const std::vector<unsigned char> file = core::EncodeBmp(p->width, p->height, p->pixels.data());
  core::Replacement replacement;
  if (!core::BeginReplacement(core::SystemPath(path), replacement)) return 0;
  return core::FinishReplacement(replacement, file.data(), file.size()) ? 1 : 0;
}
