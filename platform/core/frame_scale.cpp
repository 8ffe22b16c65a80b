#include "platform/core/frame_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// One row stretched: each source pixel is written as a whole group of `group` pixels
// (groups of four, one vector store each, enough to cover its repeats) from where its
// repeats begin, the next pixel's group then overwriting what went past them. Only
// the last pixels, whose group would run past the row, are written one at a time.
void StretchRow(const std::uint32_t* from, std::uint32_t* to, const std::vector<int>& starts,
                int width, int group) {
  int i = 0;
  for (; i < kScreenWidth && starts[static_cast<std::size_t>(i)] + group <= width; ++i) {
    const std::uint32_t v = from[i];
    const Lanes four = {v, v, v, v};
    std::uint32_t* const at = to + starts[static_cast<std::size_t>(i)];
    for (int k = 0; k < group; k += 4) std::memcpy(at + k, &four, sizeof four);
  }
  for (; i < kScreenWidth; ++i) {
    const int end = i + 1 < kScreenWidth ? starts[static_cast<std::size_t>(i) + 1] : width;
    for (int x = starts[static_cast<std::size_t>(i)]; x < end; ++x) to[x] = from[i];
  }
}

void ScaleFrame(const std::uint32_t* frame, FramePlace place, void* target, std::ptrdiff_t pitch) {
  if (place.w <= 0 || place.h <= 0) return;
  static std::vector<int> columns, rows, starts;
  static int columnsFor = -1, rowsFor = -1, group = 4;
  if (columnsFor != place.w) {
    NearestIndices(kScreenWidth, place.w, columns);
    columnsFor = place.w;
    // Where each source column's repeats begin, and the most repeats of any.
    starts.assign(kScreenWidth, place.w);
    int most = 0;
    for (int x = place.w - 1; x >= 0; --x) starts[static_cast<std::size_t>(columns[static_cast<std::size_t>(x)])] = x;
    for (int c = kScreenWidth - 1, next = place.w; c >= 0; --c) {
      if (starts[static_cast<std::size_t>(c)] > next) starts[static_cast<std::size_t>(c)] = next;
      most = std::max(most, next - starts[static_cast<std::size_t>(c)]);
      next = starts[static_cast<std::size_t>(c)];
    }
    group = std::max(4, (most + 3) / 4 * 4);
  }
  if (rowsFor != place.h) NearestIndices(kScreenHeight, place.h, rows), rowsFor = place.h;
  auto* const first = static_cast<unsigned char*>(target) + place.y * pitch +
                      static_cast<std::ptrdiff_t>(place.x) * 4;
  const auto rowBytes = static_cast<std::size_t>(place.w) * sizeof(std::uint32_t);
  // Each stretched row is made once in a small buffer that stays in the cache, then
  // copied to each of its places in the window: the window's memory, which the
  // display reads, is only ever written by whole-row copies.
  static std::vector<std::uint32_t> line;
  line.resize(static_cast<std::size_t>(place.w));
  int previous = -1;
  for (int y = 0; y < place.h; ++y) {
    const int source = rows[static_cast<std::size_t>(y)];
    if (source != previous) {
      previous = source;
      const std::uint32_t* const from = frame + source * kScreenWidth;
      if (place.w < kScreenWidth) {
        for (int x = 0; x < place.w; ++x) line[static_cast<std::size_t>(x)] = from[columns[static_cast<std::size_t>(x)]];
      } else {
        StretchRow(from, line.data(), starts, place.w, group);
      }
    }
    std::memcpy(first + y * pitch, line.data(), rowBytes);
  }
}

}  // namespace core
