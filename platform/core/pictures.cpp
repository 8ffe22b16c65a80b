// The back buffer and the numbered pictures: loading, colour keys, the selected
// part of a picture and the capture of the screen into a picture.
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/core/picture_store.h"
#include "platform/platform.h"

namespace {

// Keeps two pieces of shared state, the current back buffer and a table of numbered pictures.
// Loading and screen capture both end in StorePicture, which cuts pixels to the colour bits,
// copies the default key and builds the collision mask. Pixels and keys pass through this same
// 24-bit cut, since a leftover top byte would make a key pixel count as opaque.
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

constexpr std::size_t kBackBufferPixels =
    static_cast<std::size_t>(core::kScreenWidth) * static_cast<std::size_t>(core::kScreenHeight);
alignas(64) std::uint32_t ownBackBuffer[kBackBufferPixels];
// The core's own memory, or the window's pixels where the backend placed it.
std::uint32_t* backBuffer = ownBackBuffer;

// A null slot is an empty number. Pointers handed out by the find functions last only until that
// number is stored again, removed or reset.
std::array<std::unique_ptr<core::StoredPicture>, core::kMaxPictureNumber + 1> store;
std::uint32_t defaultKey = 0;

bool ValidNumber(int number) { return number >= 0 && number <= core::kMaxPictureNumber; }

// Must run again whenever the pixels or the key change, as the mask is derived from both. A
// picture 100 wide gets (100 + 63) / 64 + 1 = 3 words per row, the last one spare; its pixel at x
// = 70 is bit 6 of word 1.
void BuildMask(core::StoredPicture& stored) {
  const core::Picture& p = stored.picture;
  stored.maskStride = (p.width + 63) / 64 + 1;
  stored.mask.assign(static_cast<std::size_t>(stored.maskStride) * static_cast<std::size_t>(p.height),
                     0);
  for (int y = 0; y < p.height; ++y) {
    const auto at = static_cast<std::size_t>(y);
    const std::uint32_t* const row = p.pixels.data() + at * static_cast<std::size_t>(p.width);
    std::uint64_t* const bits = stored.mask.data() + at * static_cast<std::size_t>(stored.maskStride);
    for (int x = 0; x < p.width; ++x) {
      if (row[x] != p.key) bits[x >> 6] |= std::uint64_t{1} << (x & 63);
    }
  }
}

}  // namespace

namespace core {

std::uint32_t* BackBuffer() { return backBuffer; }

// Null goes back to the core's own memory. The current frame is carried over, so the old buffer
// must still be readable here, and pointers taken earlier from BackBuffer no longer follow the
// drawing.
void PlaceBackBuffer(std::uint32_t* pixels) {
  std::uint32_t* const to = pixels != nullptr ? pixels : ownBackBuffer;
  if (to == backBuffer) return;
  std::memcpy(to, backBuffer, kBackBufferPixels * sizeof(std::uint32_t));
  backBuffer = to;
}

const Picture* FindPicture(int number) {
  const StoredPicture* const stored = FindStoredPicture(number);
  return stored != nullptr ? &stored->picture : nullptr;
}

const StoredPicture* FindStoredPicture(int number) {
  return ValidNumber(number) ? store[static_cast<std::size_t>(number)].get() : nullptr;
}

// The vector must hold width * height pixels, because BuildMask walks it by those sizes. The new
// picture is finished before it takes the slot, which frees the old one.
bool StorePicture(int number, int width, int height, std::vector<std::uint32_t>&& pixels, int mode) {
  if (!ValidNumber(number)) return false;
  auto stored = std::make_unique<StoredPicture>();
  Picture& p = stored->picture;
  p.width = width;
  p.height = height;
  p.pixels = std::move(pixels);
  for (std::uint32_t& pixel : p.pixels) pixel &= kColourBits;
  p.key = defaultKey;
  p.mode = mode;
  p.srcW = width;
  p.srcH = height;
  BuildMask(*stored);
  store[static_cast<std::size_t>(number)] = std::move(stored);
  return true;
}

void RemovePicture(int number) {
  if (ValidNumber(number)) store[static_cast<std::size_t>(number)].reset();
}

void MarkSprite3DMade(int number) {
  if (ValidNumber(number) && store[static_cast<std::size_t>(number)]) {
    store[static_cast<std::size_t>(number)]->picture.sprite3d = true;
  }
}

ScreenClip ClipToScreen(int x, int y, int w, int h) {
  // 64-bit sums: a corner near INT_MAX must not wrap round onto the screen
  const long long left = x, top = y;
  ScreenClip clip;
  // For x = -10 and w = 50 this gives x0 = 0, x1 = 40 and skipX = 10. x0 is not capped at the
  // screen width: a block beyond the right edge ends with x0 >= x1 and so counts as empty.
  clip.x0 = static_cast<int>(std::max(left, 0LL));
  clip.y0 = static_cast<int>(std::max(top, 0LL));
  clip.x1 = static_cast<int>(std::clamp(left + w, 0LL, static_cast<long long>(kScreenWidth)));
  clip.y1 = static_cast<int>(std::clamp(top + h, 0LL, static_cast<long long>(kScreenHeight)));
  if (clip.Empty()) return ScreenClip{};
  clip.skipX = static_cast<int>(clip.x0 - left);
  clip.skipY = static_cast<int>(clip.y0 - top);
  return clip;
}

// The back buffer keeps its place and its pixels.
void ResetPictures() {
  for (auto& slot : store) slot.reset();
  defaultKey = 0;
  ResetSprites3D();
}

}  // namespace core

void FillBackBuffer(std::uint32_t colour) {
  colour = core::ScreenColour(colour & kColourBits);
  if (colour == 0) {
    std::memset(backBuffer, 0, kBackBufferPixels * sizeof(std::uint32_t));  // every frame's clear
    return;
  }
  // the compiler's portable vector type stores four pixels at a time
  using core::Lanes;
  const Lanes four = {colour, colour, colour, colour};
  static_assert(kBackBufferPixels % 4 == 0);
  // memcpy makes no demand on alignment, which a buffer given to PlaceBackBuffer need not have.
  for (std::size_t i = 0; i < kBackBufferPixels; i += 4) std::memcpy(backBuffer + i, &four, sizeof four);
}

int LoadSpriteFromMemory(int number, const unsigned char* image, std::size_t size, int mode) {
  if (!ValidNumber(number)) return 0;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  if (image == nullptr || !core::DecodeBmp(image, size, width, height, pixels)) {
    // a failed load still empties the number, so no stale picture is drawn
    core::RemovePicture(number);
    return 0;
  }
  return core::StorePicture(number, width, height, std::move(pixels), mode) ? 1 : 0;
}

// kDefaultColourKey sets the key of every picture loaded afterwards; a loaded picture's
// number changes that picture's own key (and what counts as opaque in collisions).
void SetSpriteColorKey(int number, std::uint32_t colour) {
  colour = core::ScreenColour(colour & kColourBits);
  // Tested before the range check, so the default key needs no stored picture. Pictures already
  // loaded keep the key they copied.
  if (number == kDefaultColourKey) {
    defaultKey = colour;
    return;
  }
  if (!ValidNumber(number) || !store[static_cast<std::size_t>(number)]) return;
  core::StoredPicture& stored = *store[static_cast<std::size_t>(number)];
  stored.picture.key = colour;
  // Without this, collisions would still follow the old key.
  BuildMask(stored);
}

void SetSpriteSourceRect(int number, int x, int y, int w, int h) {
  if (!ValidNumber(number) || !store[static_cast<std::size_t>(number)]) return;
  core::Picture& p = store[static_cast<std::size_t>(number)]->picture;
  // The corner is clamped first, so the limits for the size below cannot go negative. In a picture
  // 64 wide, x = 50 with w = 30 selects 14 columns.
  x = std::clamp(x, 0, p.width);
  y = std::clamp(y, 0, p.height);
  p.srcX = x;
  p.srcY = y;
  p.srcW = std::clamp(w, 0, p.width - x);
  p.srcH = std::clamp(h, 0, p.height - y);
}

int CaptureScreenToSprite(int number, int x, int y, int w, int h, int /*flags*/) {
  // An area partly off the screen is refused, not clipped, and the number keeps its old picture.
  // Subtracting x from the screen width avoids the overflow that x + w could cause.
  if (!ValidNumber(number) || x < 0 || y < 0 || w <= 0 || h <= 0 || w > core::kScreenWidth - x ||
      h > core::kScreenHeight - y) {
    return 0;
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = 0; row < h; ++row) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                backBuffer + static_cast<std::size_t>(y + row) * core::kScreenWidth + x,
                static_cast<std::size_t>(w) * sizeof(std::uint32_t));
  }
  return core::StorePicture(number, w, h, std::move(pixels), kPictureModePlain) ? 1 : 0;
}
