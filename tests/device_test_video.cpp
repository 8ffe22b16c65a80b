// Full screen scales the frame straight into the window: the picture must be the one
// SDL's software renderer made from it with a 640x480 logical size and nearest-pixel
// scaling, pixel for pixel, at every window size, bars included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/frame_scale.h"

namespace {

constexpr int kW = core::kScreenWidth;
constexpr int kH = core::kScreenHeight;

// Every pixel of the frame different from every other.
std::vector<std::uint32_t> NumberedFrame() {
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // x stays below 640 and so fits in the low 10 bits, with y above it. Bit 23 keeps even pixel
      // (0, 0) from being black, the colour of the bars. Pixel (3, 2) becomes 0x800803.
      frame[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>(x | y << 10 | 0x800000);
    }
  }
  return frame;
}

// Returns null when SDL cannot create the surface; otherwise the caller frees it.
SDL_Surface* BlackSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (s != nullptr) SDL_FillRect(s, nullptr, 0);
  return s;
}

std::vector<std::uint32_t> Pixels(const SDL_Surface* surface) {
  const auto w = static_cast<std::size_t>(surface->w);
  std::vector<std::uint32_t> out(w * static_cast<std::size_t>(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    // Copied row by row because pitch may be larger than w * 4. The result has no padding, so
    // index i is pixel (i % w, i / w).
    std::memcpy(out.data() + static_cast<std::size_t>(y) * w,
                static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch, w * 4);
  }
  return out;
}

// What presenting through the renderer showed: cleared to black, the frame copied to
// the whole logical screen.
std::vector<std::uint32_t> RendererPicture(const std::vector<std::uint32_t>& frame, int w, int h) {
  SDL_Surface* const target = BlackSurface(w, h);
  SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(target);
  // SDL takes a texture's scale mode from this hint when the texture is created, so it has to be
  // set before SDL_CreateTexture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_RenderSetLogicalSize(renderer, kW, kH);
  SDL_Texture* const texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_UpdateTexture(texture, nullptr, frame.data(), kW * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  // Clears the whole target, not only the logical screen, so the bars are black too.
  SDL_RenderClear(renderer);
  const SDL_Rect all{0, 0, kW, kH};
  SDL_RenderCopy(renderer, texture, nullptr, &all);
  // The renderer may queue its drawing until it is presented, so the surface is read only after
  // this call.
  SDL_RenderPresent(renderer);
  std::vector<std::uint32_t> out = Pixels(target);
  // The renderer draws into target without owning it, so the surface is freed last.
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return out;
}

std::vector<std::uint32_t> ScaledPicture(const std::vector<std::uint32_t>& frame, int w, int h,
                                         core::StretchPath path) {
  SDL_Surface* const target = BlackSurface(w, h);
  // The surface starts out black, so whatever ScaleFrame leaves unwritten compares as bar.
  core::ScaleFrame(frame.data(), core::ScaledFramePlace(w, h), target->pixels, target->pitch, path);
  std::vector<std::uint32_t> out = Pixels(target);
  SDL_FreeSurface(target);
  return out;
}

TEST(FullScreenScaling, SameAsTheRenderersNearestPixelStretch) {
  const std::vector<std::uint32_t> frame = NumberedFrame();
  // The sizes cover bars at the sides (1920x1080), bars above and below (1280x1024, 700x900), an
  // unscaled frame (640x480) and one a pixel off it (641x479).
  const struct {
    int w, h;
  } sizes[] = {{1920, 1080}, {1024, 768}, {1280, 1024}, {1366, 768}, {640, 480}, {800, 600},
               {2560, 1440}, {1600, 1200}, {700, 900},  {1080, 1920}, {3840, 2160}, {641, 479}};
  for (const auto& size : sizes) {
    const std::vector<std::uint32_t> expected = RendererPicture(frame, size.w, size.h);
    // The renderer's picture holds the frame: one lit pixel for each of the place's.
    const core::FramePlace place = core::ScaledFramePlace(size.w, size.h);
    // No frame pixel is black, so the count is the area of the place: 1280 * 960 = 1228800 at
    // 1280x1024. A blank renderer picture fails here instead of serving as the reference.
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(), [](std::uint32_t p) { return p != 0; }),
              static_cast<long>(place.w) * place.h)
        << size.w << "x" << size.h;
    // Both ways of widening a row, whichever this processor runs.
    for (const core::StretchPath path : {core::StretchPath::Best, core::StretchPath::Portable}) {
      const char* const way = path == core::StretchPath::Best ? " (best)" : " (portable)";
      const std::vector<std::uint32_t> scaled = ScaledPicture(frame, size.w, size.h, path);
      // Stops the test on a mismatch, since the loop below indexes both pictures with the same i.
      ASSERT_EQ(scaled.size(), expected.size());
      std::size_t differ = 0, first = 0;
      for (std::size_t i = 0; i < scaled.size(); ++i) {
        // differ goes up only for unequal pixels, and first is set only while it was still 0, so
        // first keeps the earliest difference. At width 1920, index 3845 is reported as (5, 2).
        if (scaled[i] != expected[i] && differ++ == 0) first = i;
      }
      EXPECT_EQ(differ, 0u) << size.w << "x" << size.h << way << ": first at (" << first % size.w
                            << ", " << first / size.w << "): " << std::hex << scaled[first]
                            << " instead of " << expected[first];
    }
  }
}

// At 1920x1080 the height limits the picture: 1080 * 4 / 3 = 1440 wide, and half of the 480 left
// over gives x = 240. At 1280x1024 the width does: 960 high, with 32 rows above.
TEST(FullScreenScaling, PlaceKeepsTheProportionsAndCentres) {
  const struct {
    int w, h;
    core::FramePlace place;
  } cases[] = {{1920, 1080, {240, 0, 1440, 1080}},
               {1024, 768, {0, 0, 1024, 768}},
               {1280, 1024, {0, 32, 1280, 960}},
               {640, 480, {0, 0, 640, 480}}};
  for (const auto& c : cases) {
    const core::FramePlace p = core::ScaledFramePlace(c.w, c.h);
    EXPECT_EQ(p.x, c.place.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.place.y) << c.w << "x" << c.h;
    EXPECT_EQ(p.w, c.place.w) << c.w << "x" << c.h;
    EXPECT_EQ(p.h, c.place.h) << c.w << "x" << c.h;
  }
}

}  // namespace
