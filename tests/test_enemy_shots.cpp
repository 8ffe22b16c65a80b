#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/play_field.h"

namespace {

class EnemyShots : public PlayField {
 protected:
  static void Step() {
    FillBackBuffer(0);
    UpdateEnemyShots();
  }
};

std::vector<std::vector<int>> ShotsLeft() {
  std::vector<std::vector<int>> left;
  for (const EnemyShot& s : ListRecords<EnemyShot>(game.enemyShots))
    left.push_back({s.x, s.y, s.dx, s.dy, s.kind});
  return left;
}

struct BoundsCase {
  EnemyShot shot;
  bool stays;
};

// A shot is drawn where it stands, then moved; only the moved position decides
// whether it stays, and 24 and 448 are still inside.
TEST_F(EnemyShots, AShotStaysUpToTheFieldsEdgeLinesAndGoesBeyondThem) {
  game.playerX = 640;
  game.playerY = 480;
  const BoundsCase cases[] = {
      {{447, 200, 1, 0, 0}, true},  {{448, 200, 1, 0, 1}, false},
      {{25, 200, -1, 0, 0}, true},  {{24, 200, -1, 0, 1}, false},
      {{200, 447, 0, 1, 0}, true},  {{200, 448, 0, 1, 1}, false},
      {{200, 25, 0, -1, 0}, true},  {{200, 24, 0, -1, 1}, false},
      {{20, 460, 5, -13, 1}, true},  // placed outside, moved back in
  };
  for (const auto& c : cases) {
    const EnemyShot& s = c.shot;
    SCOPED_TRACE(testing::Message()
                 << "from " << s.x << "," << s.y << " by " << s.dx << "," << s.dy);
    EmptyList(game.enemyShots);
    AppendShot(s);
    Step();
    EXPECT_EQ(PictureWithColour(Pixel(s.x + 2, s.y + 2)), 37 + s.kind);
    const auto want =
        c.stays ? std::vector<std::vector<int>>{{s.x + s.dx, s.y + s.dy, s.dx, s.dy, s.kind}}
                : std::vector<std::vector<int>>{};
    EXPECT_EQ(ShotsLeft(), want);
  }
}

// Each shot that hits is drawn once where it hit, costs 10, adds an explosion at
// the player and starts sound 2 again; the walk goes on past every removal, for a
// hit or for leaving the field.
TEST_F(EnemyShots, EveryHitInAFrameCountsAndTheHitShotsAreGone) {
  game.playerX = 200;
  game.playerY = 300;
  AppendShot({205, 305, 1, 1, 0});
  AppendShot({100, 100, 2, 0, 1});
  AppendShot({225, 325, 0, -3, 1});
  AppendShot({245, 345, -1, 0, 0});
  AppendShot({448, 100, 1, 0, 0});
  AppendShot({300, 200, 0, 1, 0});
  Step();

  EXPECT_EQ(game.damageX, 490 + 30);
  EXPECT_EQ(SoundsStarted(), (std::vector<std::string>(3, "StartSound 2 0")));
  std::vector<std::vector<int>> explosions;
  for (const Explosion& x : ListRecords<Explosion>(game.explosions))
    explosions.push_back({x.x, x.y, x.frame, x.frameTicks});
  EXPECT_EQ(explosions, (std::vector<std::vector<int>>(3, {200, 300, 4, 1})));
  EXPECT_EQ(ShotsLeft(), (std::vector<std::vector<int>>{{102, 100, 2, 0, 1}, {300, 201, 0, 1, 0}}));
  EXPECT_EQ(PictureWithColour(Pixel(207, 307)), 37);
  EXPECT_EQ(PictureWithColour(Pixel(227, 327)), 38);
  EXPECT_EQ(PictureWithColour(Pixel(247, 347)), 37);

  Step();
  EXPECT_EQ(Pixel(207, 307), 0u);
  EXPECT_EQ(Pixel(227, 327), 0u);
  EXPECT_EQ(Pixel(247, 347), 0u);
  EXPECT_EQ(game.damageX, 490 + 30);
}

}  // namespace
