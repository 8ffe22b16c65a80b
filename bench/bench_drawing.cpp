// The cost of the core's drawing and collisions, next to the memory floor of one
// full-screen copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/frame_scale.h"
#include "tests/bmp_fixture.h"

namespace {

constexpr int kStrip = 0, kSprite = 1, kShadow = 2, kBody = 3, kPlayer = 4, kHalf = 5;

void LoadPictures() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const auto strip = MakeBmp(2016, 32, [](int x, int y) { return PackRgb(x & 255, y * 8, x / 32); });
  LoadSpriteFromMemory(kStrip, strip.data(), strip.size(), 0);
  SetSpriteColorKey(-1, kMagenta);
  // a round sprite: about a fifth of its pixels are key
  auto round = [](int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 32 * 32; };
  const auto sprite =
      MakeBmp(64, 64, [&](int x, int y) { return round(x, y) ? PackRgb(200, x * 4, y * 4) : kMagenta; });
  LoadSpriteFromMemory(kSprite, sprite.data(), sprite.size(), 0);
  const auto shadow = MakeBmp(64, 64, [&](int x, int y) { return round(x, y) ? 0u : kMagenta; });
  LoadSpriteFromMemory(kShadow, shadow.data(), shadow.size(), 4);
  MakeSprite3D(kShadow, kShadow);
  LoadSolidPicture(kBody, 64, 64, PackRgb(90, 90, 90));
  LoadSolidPicture(kPlayer, 60, 60, PackRgb(0, 200, 0));
  // opaque on the left half only: a test over the right half finds nothing
  const auto half = MakeBmp(64, 64, [](int x, int) { return x < 32 ? PackRgb(1, 1, 1) : kMagenta; });
  LoadSpriteFromMemory(kHalf, half.data(), half.size(), 0);
}

// One frame of terrain: the clear and 15 rows of 13 tiles, each after its selection.
void BM_TerrainFrame(benchmark::State& state) {
  LoadPictures();
  for (auto _ : state) {
    FillBackBuffer(0);
    int y = 416;
    for (int row = 0; row < 15; ++row, y -= 32) {
      for (int column = 0; column < 13; ++column) {
        const int tile = (row * 13 + column) % 63 + 1;
        SetSpriteSourceRect(kStrip, (tile - 1) * 32, 0, 32, 32);
        DrawSpriteOpaque(kStrip, 32 * (column + 1), y);
      }
    }
    benchmark::DoNotOptimize(core::BackBuffer()[320 * 640 + 100]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TerrainFrame);

// The floor: copying one whole back buffer once.
void BM_FullScreenMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(640 * 480, 7), to(640 * 480);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenMemcpy);

void BM_KeyedDraw64(benchmark::State& state) {
  LoadPictures();
  for (auto _ : state) {
    DrawSpriteKeyed(kSprite, 200, 200);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KeyedDraw64);

void BM_BlendedDraw64(benchmark::State& state) {
  LoadPictures();
  FillBackBuffer(PackRgb(120, 160, 200));
  for (auto _ : state) {
    DrawSprite3DBlended(kShadow, 200, 200, 100);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlendedDraw64);

// 64x64 against 60x60 overlapping by half in each direction.
void BM_OverlapHit(benchmark::State& state) {
  LoadPictures();
  for (auto _ : state) benchmark::DoNotOptimize(SpritesOverlapPixelwise(kBody, 100, 100, kPlayer, 132, 132));
}
BENCHMARK(BM_OverlapHit);

// The same placement over a see-through half: every row is examined, nothing found.
void BM_OverlapTransparentMiss(benchmark::State& state) {
  LoadPictures();
  for (auto _ : state) benchmark::DoNotOptimize(SpritesOverlapPixelwise(kHalf, 100, 100, kPlayer, 132, 132));
}
BENCHMARK(BM_OverlapTransparentMiss);

void BM_OverlapRectangleMiss(benchmark::State& state) {
  LoadPictures();
  for (auto _ : state) benchmark::DoNotOptimize(SpritesOverlapPixelwise(kBody, 100, 100, kPlayer, 164, 100));
}
BENCHMARK(BM_OverlapRectangleMiss);

// Full screen: the frame scaled into a window of the display's size, once in a window
// memory that stays in the cache (the stretch alone) and once into a new target each
// time, as the display's memory is.
void BM_ScaleFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<std::uint32_t> frame(640 * 480);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint32_t>(i * 2654435761u);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const core::FramePlace place = core::ScaledFramePlace(width, height);
  for (auto _ : state) {
    core::ScaleFrame(frame.data(), place, window.data(), static_cast<std::ptrdiff_t>(width) * 4);
    benchmark::DoNotOptimize(window.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleFrame)->Args({1920, 1080})->Args({1280, 1024})->Args({800, 600});

}  // namespace
