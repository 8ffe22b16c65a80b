// Opaque and keyed drawing of a picture's selected part onto the back buffer,
// clipped at every screen edge.
#include <cstring>

#include "platform/core/core.h"
#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

// Four pixels at a time through the compiler's portable vector types (GCC and
// Clang), which turn the key test into one compare and a select per group.
using core::kLanes;
using core::Lanes;

void KeyedRow(const std::uint32_t* from, std::uint32_t* to, int width, std::uint32_t key) {
  const Lanes keys = {key, key, key, key};
  int i = 0;
  for (; i + kLanes <= width; i += kLanes) {
    Lanes s, d;
    std::memcpy(&s, from + i, sizeof s);
    std::memcpy(&d, to + i, sizeof d);
    const Lanes shown = reinterpret_cast<Lanes>(s != keys);  // all ones where not key
    d = (s & shown) | (d & ~shown);
    std::memcpy(to + i, &d, sizeof d);
  }
  for (; i < width; ++i) {
    if (from[i] != key) to[i] = from[i];
  }
}

// Short rows, such as a 32-pixel tile's, are copied inline: a library call per row
// would cost more than the copy itself.
void OpaqueRow(const std::uint32_t* from, std::uint32_t* to, int width) {
  if (width > 64 || width % kLanes != 0) {
    std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    return;
  }
  for (int i = 0; i < width; i += kLanes) {
    Lanes s;
    std::memcpy(&s, from + i, sizeof s);
    std::memcpy(to + i, &s, sizeof s);
  }
}

struct DrawRun {
  const std::uint32_t* source = nullptr;  // first visible pixel of the picture
  std::uint32_t* target = nullptr;        // where it lands on the back buffer
  int width = 0, rows = 0, sourceStride = 0;
  std::uint32_t key = 0;
};

// false when the number holds nothing or nothing of it lands on the screen
bool PrepareDraw(int number, int x, int y, DrawRun& run) {
  const core::StoredPicture* const stored = core::FindStoredPicture(number);
  if (stored == nullptr) return false;
  const core::Picture& p = stored->picture;
  const core::ScreenClip clip = core::ClipToScreen(x, y, p.srcW, p.srcH);
  if (clip.Empty()) return false;
  run.sourceStride = p.width;
  run.source = p.pixels.data() +
               static_cast<std::size_t>(p.srcY + clip.skipY) * static_cast<std::size_t>(p.width) +
               (p.srcX + clip.skipX);
  run.target = core::BackBuffer() + static_cast<std::size_t>(clip.y0) * core::kScreenWidth + clip.x0;
  run.width = clip.x1 - clip.x0;
  run.rows = clip.y1 - clip.y0;
  run.key = p.key;
  return true;
}

}  // namespace

void DrawSpriteOpaque(int number, int x, int y) {
  DrawRun run;
  if (!PrepareDraw(number, x, y, run)) return;
  for (int row = 0; row < run.rows; ++row) {
    OpaqueRow(run.source, run.target, run.width);
    run.source += run.sourceStride;
    run.target += core::kScreenWidth;
  }
}

void DrawSpriteKeyed(int number, int x, int y) {
  DrawRun run;
  if (!PrepareDraw(number, x, y, run)) return;
  for (int row = 0; row < run.rows; ++row) {
    KeyedRow(run.source, run.target, run.width, run.key);
    run.source += run.sourceStride;
    run.target += core::kScreenWidth;
  }
}
