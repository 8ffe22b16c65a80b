// Picture files: 24-bit bottom-up BMP in the catalogue's variant, whose file-size
// field counts two bytes beyond the rows and whose last two bytes are zero.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// Stores the low byte first, as BMP expects: 24 becomes the bytes 24, 0. Both at and at + 1 must
// already exist in b.
void Put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void Put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t Get32(const std::vector<unsigned char>& b, std::size_t at) {
  // The top byte is widened to unsigned before its shift, since a byte of 128 or more moved up 24
  // bits would not fit a signed int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Get16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The 14-byte file header plus the 40-byte info header, and so the offset of the first stored row.
constexpr std::size_t kHeaders = 54;

}  // namespace

std::vector<unsigned char> EncodeBmp(const Image& image) {
  // Rows are padded to a multiple of four bytes: a width of 90 needs 270 bytes and takes 272.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
  const std::size_t rows = rowBytes * image.height;
  // The zero fill also supplies the header fields not set below, the row padding and the two
  // closing bytes.
  std::vector<unsigned char> b(kHeaders + rows + 2, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(kHeaders + rows + 2));
  Put32(b, 10, kHeaders);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(image.width));
  Put32(b, 22, static_cast<std::uint32_t>(image.height));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  for (int y = 0; y < image.height; ++y) {
    // The bottom row is stored first, so y = 0 lands in the last stored row.
    const std::size_t row = kHeaders + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      b[row + x * 3 + 0] = p.b;
      b[row + x * 3 + 1] = p.g;
      b[row + x * 3 + 2] = p.r;
    }
  }
  return b;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open needs no test of its own: the stream stays failed through the write and gives
  // false here.
  return static_cast<bool>(out);
}

bool ReadBmp(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  // The size test must come first, because the header reads that follow reach up to byte 33.
  if (b.size() < kHeaders || b[0] != 'B' || b[1] != 'M' || Get16(b, 28) != 24 ||
      Get32(b, 30) != 0)
    return false;
  const std::int32_t w = static_cast<std::int32_t>(Get32(b, 18));
  const std::int32_t h = static_cast<std::int32_t>(Get32(b, 22));
  const std::uint32_t offset = Get32(b, 10);
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
  const std::size_t rowBytes = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  // Pixel data may start later than byte 54 and bytes after the rows are accepted. The caller's
  // image is untouched until this last check has passed.
  if (offset < kHeaders || offset + rowBytes * h > b.size()) return false;
  image = Image(w, h);
  for (int y = 0; y < h; ++y) {
    const std::size_t row = offset + static_cast<std::size_t>(h - 1 - y) * rowBytes;
    for (int x = 0; x < w; ++x)
      image.At(x, y) = Rgb{b[row + x * 3 + 2], b[row + x * 3 + 1], b[row + x * 3]};
  }
  return true;
}

}  // namespace art
