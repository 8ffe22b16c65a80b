// Translucent 3D sprites: the hardware shadows, blended over the back buffer.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/core/core.h"
#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

// A 3D sprite keeps its own copy of the picture it was made on, whole and unrotated.
struct Sprite3D {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t key = 0;
};

std::array<std::unique_ptr<Sprite3D>, core::kMaxPictureNumber + 1> sprites3d;
bool passOpen = false;

bool ValidNumber(int number) { return number >= 0 && number <= core::kMaxPictureNumber; }

// Each channel becomes (alpha * sprite + (255 - alpha) * back) / 255. Red and blue
// are worked side by side in the two 16-bit halves of one word: a weighted sum is
// at most 255 * 255, so neither half carries into the other. (v + 1 + (v >> 8)) >> 8
// is v / 255 exactly over that range. Four pixels go at a time through the
// compiler's portable vector types (GCC and Clang).
using core::kLanes;
using core::Lanes;

template <class T>
inline T Blend(T sprite, T back, std::uint32_t alpha) {
  const std::uint32_t rest = 255 - alpha;
  const T rb = alpha * (sprite & 0x00FF00FFu) + rest * (back & 0x00FF00FFu);
  const T g = alpha * ((sprite >> 8) & 0xFFu) + rest * ((back >> 8) & 0xFFu);
  const T rbOut = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  const T gOut = (g + 1 + (g >> 8)) >> 8;
  return rbOut | gOut << 8;
}

void BlendRow(const std::uint32_t* from, std::uint32_t* to, int width, std::uint32_t key,
              std::uint32_t alpha) {
  const Lanes keys = {key, key, key, key};
  int i = 0;
  for (; i + kLanes <= width; i += kLanes) {
    Lanes s, d;
    std::memcpy(&s, from + i, sizeof s);
    std::memcpy(&d, to + i, sizeof d);
    const Lanes shown = reinterpret_cast<Lanes>(s != keys);  // all ones where not key
    d = (Blend(s, d, alpha) & shown) | (d & ~shown);
    std::memcpy(to + i, &d, sizeof d);
  }
  for (; i < width; ++i) {
    if (from[i] != key) to[i] = Blend(from[i], to[i], alpha);
  }
}

}  // namespace

void MakeSprite3D(int number3d, int number) {
  if (!ValidNumber(number3d)) return;
  const core::StoredPicture* const stored = core::FindStoredPicture(number);
  if (stored == nullptr || stored->picture.mode != kPictureMode3D) return;
  const core::Picture& p = stored->picture;
  auto sprite = std::make_unique<Sprite3D>();
  sprite->width = p.width;
  sprite->height = p.height;
  sprite->pixels = p.pixels;
  sprite->key = p.key;
  sprites3d[static_cast<std::size_t>(number3d)] = std::move(sprite);
  core::MarkSprite3DMade(number);
}

int BeginSprite3DPass() {
  passOpen = true;
  return 1;
}

void EndSprite3DPass() { passOpen = false; }

void DrawSprite3DBlended(int number3d, int x, int y, int alpha) {
  if (!ValidNumber(number3d) || !sprites3d[static_cast<std::size_t>(number3d)]) return;
  const Sprite3D& sprite = *sprites3d[static_cast<std::size_t>(number3d)];
  const core::ScreenClip clip = core::ClipToScreen(x, y, sprite.width, sprite.height);
  if (clip.Empty()) return;
  const auto weight = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
  for (int row = clip.y0; row < clip.y1; ++row) {
    const std::uint32_t* const from =
        sprite.pixels.data() +
        static_cast<std::size_t>(clip.skipY + row - clip.y0) * static_cast<std::size_t>(sprite.width) +
        clip.skipX;
    std::uint32_t* const to =
        core::BackBuffer() + static_cast<std::size_t>(row) * core::kScreenWidth + clip.x0;
    BlendRow(from, to, clip.x1 - clip.x0, sprite.key, weight);
  }
}

namespace core {

void ResetSprites3D() {
  for (auto& slot : sprites3d) slot.reset();
  passOpen = false;
}

}  // namespace core
