#include "platform/core/frame_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define TALVENOR_BYTE_SHUFFLE 1
#endif

#include "platform/core/core.h"

namespace core {
namespace {

// The source index of each of `to` pixels when `from` pixels are stretched over them:
// 16.16 fixed-point steps from half a step in, the nearest-pixel stretch's rule.
void NearestIndices(int from, int to, std::vector<int>& indices) {
  indices.resize(static_cast<std::size_t>(to));
  const auto step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(from) << 16) /
                                               static_cast<std::uint64_t>(to));
  std::uint32_t position = step / 2;
  for (int i = 0; i < to; ++i, position += step) {
    indices[static_cast<std::size_t>(i)] = static_cast<int>(position >> 16);
  }
}

// A widened row is made four window pixels at a time. When the row only grows, the
// four come from at most four neighbouring frame pixels: one 16-byte load from
// `source` and a byte shuffle (`pick`, four bytes a pixel) give them. The last
// block's pixels past the row's end repeat its last pixel.
struct Block {
  int source = 0;
  alignas(16) std::uint8_t pick[16] = {};
};

void MakeBlocks(const std::vector<int>& columns, std::vector<Block>& blocks) {
  const std::size_t width = columns.size();
  blocks.resize((width + 3) / 4);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    int picked[4];
    for (std::size_t j = 0; j < 4; ++j) picked[j] = columns[std::min(4 * b + j, width - 1)];
    // The load stays inside the row: at most its last four pixels.
    const int source = std::min(picked[0], kScreenWidth - 4);
    blocks[b].source = source;
    for (std::size_t j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) {
        blocks[b].pick[4 * j + static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(4 * (picked[j] - source) + k);
      }
    }
  }
}

void StretchRowPortable(const std::uint32_t* from, std::uint32_t* to,
                        const std::vector<Block>& blocks) {
  for (const Block& block : blocks) {
    const std::uint32_t* const four = from + block.source;
    for (int j = 0; j < 4; ++j) *to++ = four[block.pick[4 * j] / 4];
  }
}

#ifdef TALVENOR_BYTE_SHUFFLE
__attribute__((target("ssse3"))) void StretchRowShuffled(const std::uint32_t* from,
                                                         std::uint32_t* to,
                                                         const std::vector<Block>& blocks) {
  for (const Block& block : blocks) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + block.source));
    const __m128i pick = _mm_load_si128(reinterpret_cast<const __m128i*>(block.pick));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(four, pick));
    to += 4;
  }
}

bool HasByteShuffle() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

void StretchRow(const std::uint32_t* from, std::uint32_t* to, const std::vector<Block>& blocks,
                StretchPath path) {
#ifdef TALVENOR_BYTE_SHUFFLE
  if (path == StretchPath::Best && HasByteShuffle()) return StretchRowShuffled(from, to, blocks);
#endif
  (void)path;
  StretchRowPortable(from, to, blocks);
}

}  // namespace

FramePlace ScaledFramePlace(int windowWidth, int windowHeight) {
  FramePlace place;
  if (windowWidth <= 0 || windowHeight <= 0) return place;
  // As the renderer's logical size works it out, in single precision.
  const float wanted = static_cast<float>(kScreenWidth) / static_cast<float>(kScreenHeight);
  const float real = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  if (wanted > real) {
    const float scale = static_cast<float>(windowWidth) / static_cast<float>(kScreenWidth);
    place.w = windowWidth;
    place.h = static_cast<int>(static_cast<float>(kScreenHeight) * scale);
  } else {
    const float scale = static_cast<float>(windowHeight) / static_cast<float>(kScreenHeight);
    place.h = windowHeight;
    place.w = static_cast<int>(static_cast<float>(kScreenWidth) * scale);
  }
  place.x = (windowWidth - place.w) / 2;
  place.y = (windowHeight - place.h) / 2;
  return place;
}

void ScaleFrame(const std::uint32_t* frame, FramePlace place, void* target, std::ptrdiff_t pitch,
                StretchPath path) {
  if (place.w <= 0 || place.h <= 0) return;
  static std::vector<int> columns, rows;
  static std::vector<Block> blocks;
  static int columnsFor = -1, rowsFor = -1;
  if (columnsFor != place.w) {
    NearestIndices(kScreenWidth, place.w, columns);
    MakeBlocks(columns, blocks);
    columnsFor = place.w;
  }
  if (rowsFor != place.h) NearestIndices(kScreenHeight, place.h, rows), rowsFor = place.h;
  auto* const first = static_cast<unsigned char*>(target) + place.y * pitch +
                      static_cast<std::ptrdiff_t>(place.x) * 4;
  const auto rowBytes = static_cast<std::size_t>(place.w) * sizeof(std::uint32_t);
  // Each stretched row is made once in a small buffer that stays in the cache, then
  // copied to each of its places in the window: the window's memory, which the
  // display reads, is only ever written by whole-row copies. The buffer holds whole
  // blocks of four.
  static std::vector<std::uint32_t> line;
  line.resize(4 * blocks.size());
  int previous = -1;
  for (int y = 0; y < place.h; ++y) {
    const int source = rows[static_cast<std::size_t>(y)];
    if (source != previous) {
      previous = source;
      const std::uint32_t* const from = frame + source * kScreenWidth;
      if (place.w < kScreenWidth) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(place.w); ++x) line[x] = from[columns[x]];
      } else {
        StretchRow(from, line.data(), blocks, path);
      }
    }
    std::memcpy(first + y * pitch, line.data(), rowBytes);
  }
}

}  // namespace core
