// Whatever can hurt the player, and the player itself, must read at a glance on
// every ground: each picture is drawn over every tile of the terrain strip (and the
// enemy shots over every enemy), and the contrast along its outline is measured.
//
// The measure: at every point where the picture's outline meets the ground (a shape
// pixel and the ground pixel beside it), the luminance contrast ratio (lighter + 0.05) /
// (darker + 0.05) between the ground and the better of the outline pixel and the shape
// pixel just inside it, so that a dark rim reads on light ground and a bright core
// on dark ground; the picture's contrast at one place is the geometric mean of these
// over its whole outline, and over a tile the worst of every place on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/data/catalogue.h"
#include "platform/core/core.h"
#include "tests/bmp_fixture.h"

namespace {

constexpr int kTileSize = 32;
constexpr int kTileCount = 63;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // in PackRgb's order
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool Shape(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && At(x, y) != kMagenta;
  }
};

// The picture as the game loads it from the built-in file.
Picture Load(int number) {
  const AssetFile file = PictureFile(number);
  Picture p;
  if (!file.data || !LoadSpriteFromMemory(number, file.data, file.size, 0)) return p;
  const core::Picture* loaded = core::FindPicture(number);
  p.width = loaded->width;
  p.height = loaded->height;
  p.pixels.resize(loaded->pixels.size());
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      p.pixels[static_cast<std::size_t>(y * p.width + x)] = loaded->Rgb(x, y);
    }
  }
  return p;
}

double Linear(std::uint32_t channel) {
  const double v = channel / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Relative luminance of a PackRgb colour (red in the low byte).
double Luminance(std::uint32_t c) {
  return 0.2126 * Linear(c & 255) + 0.7152 * Linear((c >> 8) & 255) +
         0.0722 * Linear((c >> 16) & 255);
}

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The picture's contrast with its top-left corner at (x0, y0) over ground(x, y).
template <class Ground>
double OutlineContrast(const Picture& p, int x0, int y0, const Ground& ground) {
  double logSum = 0;
  int points = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (!p.Shape(x, y)) continue;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (p.Shape(x + dx, y + dy)) continue;
        const double g = Luminance(ground(x0 + x + dx, y0 + y + dy));
        double best = Ratio(Luminance(p.At(x, y)), g);
        if (p.Shape(x - dx, y - dy)) best = std::max(best, Ratio(Luminance(p.At(x - dx, y - dy)), g));
        logSum += std::log(best);
        ++points;
      }
    }
  }
  return points ? std::exp(logSum / points) : 0;
}

class PictureContrast : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { core::ShutdownCore(); }
  static void TearDownTestSuite() { core::ShutdownCore(); }

  // The worst contrast of the picture over each tile repeated as far as it reaches,
  // the picture placed every step pixels across the tile.
  static std::vector<double> OverEveryTile(const Picture& strip, const Picture& p, int step) {
    std::vector<double> worst(kTileCount, 1e9);
    for (int t = 0; t < kTileCount; ++t) {
      const auto ground = [&](int x, int y) {
        const int tx = ((x % kTileSize) + kTileSize) % kTileSize;
        const int ty = ((y % kTileSize) + kTileSize) % kTileSize;
        return strip.At(t * kTileSize + tx, ty);
      };
      for (int y = 0; y < kTileSize; y += step)
        for (int x = 0; x < kTileSize; x += step)
          worst[t] = std::min(worst[t], OutlineContrast(p, x, y, ground));
    }
    return worst;
  }
};

// The thresholds were set from the worst cases of the art they were made with, each
// looked at: the red shot 2.26 over forest (tile 18) and 2.17 beside the sunk
// warship (picture 72), the player's bullet 2.49 over a warehouse roof (tile 58),
// the yellow shot 3.25 over a shore (tile 5) and the helicopter 2.06 (frame 8 over
// open sea, tile 14). Over the mountains (tiles 29 to 42) and the town's buildings
// (56 to 59) the small pictures come no lower than 2.41 and the helicopter no lower
// than 2.14 (over the factory, tile 57), which leaves room for those tiles to be
// redrawn in like colours. The art before measured 1.59, 1.82, 1.93 and 1.58. A
// large picture reads at a lower contrast than a 6x6 dot, so the helicopter's bar
// is the lower one.
constexpr double kSmallPictureContrast = 2.0;
constexpr double kHelicopterContrast = 1.85;

TEST_F(PictureContrast, ShotsBulletAndHelicopterReadOnEveryTile) {
  const Picture strip = Load(0);
  ASSERT_EQ(strip.width, kTileSize * kTileCount);
  struct Case {
    int number;
    double threshold;
    int step;  // every place for the small pictures; the helicopter every 4 pixels
  };
  for (const Case& c : {Case{37, kSmallPictureContrast, 1}, {38, kSmallPictureContrast, 1},
                        {13, kSmallPictureContrast, 1}, {5, kHelicopterContrast, 4},
                        {6, kHelicopterContrast, 4}, {7, kHelicopterContrast, 4},
                        {8, kHelicopterContrast, 4}}) {
    const Picture p = Load(c.number);
    ASSERT_GT(p.width, 0) << "picture " << c.number;
    const std::vector<double> worst = OverEveryTile(strip, p, c.step);
    for (int t = 0; t < kTileCount; ++t)
      EXPECT_GE(worst[t], c.threshold) << "picture " << c.number << " over tile " << t + 1;
  }
}

// Enemies are drawn over the shots, so a shot is seen beside an enemy's colours;
// bosses are drawn under them. Each shot is placed wherever it and the ground round
// it lie on the enemy's own pixels.
TEST_F(PictureContrast, EnemyShotsReadOnEveryEnemy) {
  std::vector<int> enemies;
  for (int n = 15; n <= 36; ++n)
    if (n != 17 && n != 20 && n != 23 && n != 26) enemies.push_back(n);
  for (const int n : {55, 56, 57, 70, 71, 72}) enemies.push_back(n);
  for (const int shot : {37, 38}) {
    const Picture s = Load(shot);
    ASSERT_GT(s.width, 0);
    for (const int enemy : enemies) {
      const Picture e = Load(enemy);
      ASSERT_GT(e.width, 0) << "picture " << enemy;
      double worst = 1e9;
      int places = 0;
      for (int y = 1; y + s.height + 1 <= e.height; ++y) {
        for (int x = 1; x + s.width + 1 <= e.width; ++x) {
          bool covered = true;
          for (int j = -1; j <= s.height && covered; ++j)
            for (int i = -1; i <= s.width && covered; ++i) covered = e.Shape(x + i, y + j);
          if (!covered) continue;
          ++places;
          worst = std::min(worst, OutlineContrast(s, x, y, [&](int gx, int gy) { return e.At(gx, gy); }));
        }
      }
      ASSERT_GT(places, 0) << "shot " << shot << " finds no room on " << enemy;
      EXPECT_GE(worst, kSmallPictureContrast) << "shot " << shot << " on picture " << enemy;
    }
  }
}

}  // namespace
