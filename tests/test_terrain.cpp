#include <gtest/gtest.h>

#include <climits>

#include "game/data/level_data.h"
#include "tests/bmp_fixture.h"
#include "tests/harness.h"

namespace {

// A scroll at program start: step 0, row 0, bottom row at 416, tick 0.
void FreshScroll() {
  ClearGameState();
  game.bottomRowY = 416;
}

// Runs AdvanceScroll as the frame loop does, with the tick reset after it.
void ScrollFrame() {
  AdvanceScroll();
  if (game.scrollTick > 1) ResetScrollTick();
}

}  // namespace

TEST(Scroll, EverySecondFrameIsAScrollFrame) {
  FreshScroll();
  AdvanceScroll();
  EXPECT_EQ(game.scrollTick, 1);
  EXPECT_EQ(game.bottomRowY, 416);
  AdvanceScroll();
  EXPECT_EQ(game.scrollTick, 2);
  EXPECT_EQ(game.bottomRowY, 417);
}

TEST(Scroll, FirstRowTakesThirtyThreeStepsAndLaterRowsThirtyTwo) {
  FreshScroll();
  game.scrollRow = 5;
  int steps = 0;
  while (game.scrollRow == 5) {
    ScrollFrame();
    ScrollFrame();
    ++steps;
  }
  EXPECT_EQ(steps, 33);
  EXPECT_EQ(game.bottomRowY, 416);
  steps = 0;
  while (game.scrollRow == 6) {
    ScrollFrame();
    ScrollFrame();
    ++steps;
  }
  EXPECT_EQ(steps, 32);
}

TEST(Scroll, BossRowHoldsTheScrollAndCountsTriggers) {
  for (const auto& [row, boss] : {std::pair{116, 1}, {240, 2}, {370, 3}}) {
    FreshScroll();
    game.scrollRow = row;  // just reached: the first step of the row is made
    game.scrollStep = 1;
    for (int n = 1; n <= 5; ++n) {
      ScrollFrame();
      ScrollFrame();
      EXPECT_EQ(game.activeBoss, boss);
      EXPECT_EQ(game.shownBoss, boss);
      EXPECT_EQ(game.bossTriggerCount, n);
      EXPECT_EQ(game.bottomRowY, 416);
      EXPECT_EQ(game.scrollRow, row);
    }
    // The fight ends: one pixel lower, and the row no longer triggers.
    game.activeBoss = 0;
    game.bottomRowY += 1;
    ScrollFrame();
    ScrollFrame();
    EXPECT_EQ(game.bottomRowY, 418);
    EXPECT_EQ(game.bossTriggerCount, 5);
  }
}

// A fight that lasts long enough stops the count at its maximum: it never wraps round
// to 1, which would start the boss sounds again in the middle of the fight.
TEST(Scroll, TriggerCountStopsAtItsMaximum) {
  FreshScroll();
  game.scrollRow = 240;
  game.scrollStep = 1;
  game.bossTriggerCount = INT_MAX - 1;
  for (const int expected : {INT_MAX, INT_MAX, INT_MAX}) {
    ScrollFrame();
    ScrollFrame();
    EXPECT_EQ(game.activeBoss, 2);
    EXPECT_EQ(game.bossTriggerCount, expected);
  }
}

TEST(Scroll, LevelEndsAtRow387) {
  FreshScroll();
  game.scrollRow = 386;
  game.scrollStep = 31;
  game.bottomRowY = 447;
  for (int i = 0; i < 4; ++i) ScrollFrame();
  EXPECT_EQ(game.scrollRow, 387);
  EXPECT_EQ(game.levelComplete, 0);
  for (int i = 0; i < 2; ++i) ScrollFrame();
  EXPECT_EQ(game.levelComplete, 1);
  const int bottom = game.bottomRowY;
  for (int i = 0; i < 100; ++i) ScrollFrame();
  EXPECT_EQ(game.scrollRow, 387);
  EXPECT_EQ(game.bottomRowY, bottom);
}

TEST(Scroll, ProgressMarkerFollowsTheRow) {
  const std::pair<int, int> cases[] = {{0, 490}, {5, 492}, {116, 530}, {240, 573},
                                       {370, 618}, {386, 624}, {387, 624}};
  for (const auto& [row, x] : cases) {
    game.scrollRow = row;
    ComputeProgress();
    EXPECT_EQ(game.progressX, x) << "row " << row;
  }
  // Exactly the integer rule for every row of the level.
  for (int row = 0; row <= 387; ++row) {
    game.scrollRow = row;
    ComputeProgress();
    EXPECT_EQ(game.progressX, 490 + (row * 134 * 2 + 387) / (387 * 2)) << "row " << row;
  }
}

// The block's last value is read like any other; past either end every read answers
// 9, the end of a wave, and leaves the cursor where it is, so a reader that lost its
// place stops instead of running on.
TEST(LevelData, ReadsAtAndPastTheEndsOfTheBlock) {
  struct Case {
    int cursor, value, cursorAfter;
  };
  const Case cases[] = {
      {0, LevelData[0], 1},
      {kLevelDataSize - 1, LevelData[kLevelDataSize - 1], kLevelDataSize},
      {kLevelDataSize, 9, kLevelDataSize},
      {kLevelDataSize + 1, 9, kLevelDataSize + 1},
      {-1, 9, -1},
      {INT_MIN, 9, INT_MIN},
      {INT_MAX, 9, INT_MAX},
  };
  ASSERT_NE(LevelData[kLevelDataSize - 1], 9) << "the last value must tell itself from the answer past the end";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    game.dataReadPointer = c.cursor;
    EXPECT_EQ(ReadLevelValue(), c.value);
    EXPECT_EQ(game.dataReadPointer, c.cursorAfter);
    if (c.value == 9) {
      EXPECT_EQ(ReadLevelValue(), 9) << "and again";
      EXPECT_EQ(game.dataReadPointer, c.cursorAfter);
    }
  }
}

TEST(Terrain, TileMapIsReadFromTheFarEndDown) {
  GameHarness run;
  ReadTileMap();
  for (int row : {0, 1, 200, 400}) {
    for (int column = 0; column < 13; ++column) {
      EXPECT_EQ(game.tileGrid[16 * row + column], LevelData[(400 - row) * 13 + column]);
    }
    for (int column = 13; column < 16; ++column) EXPECT_EQ(game.tileGrid[16 * row + column], 0);
  }
}

TEST(Terrain, DrawsFifteenRowsUpFromTheBottomRow) {
  GameHarness run;
  // A strip whose tile t is the solid colour t, so each drawn tile tells its number.
  const auto strip = MakeBmp(2016, 32, [](int x, int) { return PackRgb(x / 32 + 1, 0, 0); });
  ASSERT_TRUE(LoadSpriteFromMemory(0, strip.data(), strip.size(), 0));
  game.scrollRow = 387;
  game.bottomRowY = 448;
  DrawTerrain();
  auto tileAt = [&](int x, int y) { return static_cast<int>(run.Pixel(x, y) & 0xFF); };
  for (int column = 0; column < 13; ++column) {
    const int x = 32 * (column + 1) + 5;
    EXPECT_EQ(tileAt(x, 448), game.tileGrid[16 * 387 + column]);
    EXPECT_EQ(tileAt(x, 447), game.tileGrid[16 * 388 + column]);
    EXPECT_EQ(tileAt(x, 32), game.tileGrid[16 * 400 + column]);
  }
  // Nothing beyond row 400: above it the buffer stays black; outside the field too.
  EXPECT_EQ(run.Pixel(100, 31), 0u);
  EXPECT_EQ(run.Pixel(10, 300), 0u);
  EXPECT_EQ(run.Pixel(460, 300), 0u);
}
