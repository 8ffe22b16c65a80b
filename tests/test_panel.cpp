// The frame, the side panel, the score rows, the GET READY banner and the credit line.
#include <gtest/gtest.h>

#include <string>

#include "tests/case_names.h"
#include "tests/flow_fixture.h"

namespace {

// Green is 90 here and 100 in every DigitColour, so a panel pixel can never pass for part of a
// digit.
constexpr std::uint32_t kPanel = PackRgb(90, 90, 120);

// Meant for 0 to 9: red runs from 20 to 200 and blue from 200 down to 110, so no two digits share
// a colour; 7 gives (160, 100, 130).
constexpr std::uint32_t DigitColour(int d) { return PackRgb(20 + 20 * d, 100, 200 - 10 * d); }

// Every digit picture a block of its own colour, on a panel of one more colour.
void LoadDigits() {
  LoadBlock(51, 160, 480, kPanel);
  for (int d = 0; d <= 9; ++d) LoadBlock(60 + d, 16, 16, DigitColour(d));
}

// The six digits a row shows, each 16x16 block read whole; '?' for a block that is
// not one digit picture in its place.
std::string RowShows(const GameHarness& run, int top) {
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    // Stays '?' unless all 256 pixels match one digit, so a digit drawn a single pixel off fails
    // the comparison instead of being read anyway.
    char digit = '?';
    for (int d = 0; d <= 9; ++d) {
      bool whole = true;
      for (int y = top; y < top + 16 && whole; ++y) {
        // Block i covers x 512 + 16 * i to 527 + 16 * i, so the sixth ends at 607.
        for (int x = 512 + 16 * i; x < 528 + 16 * i && whole; ++x) whole = run.Pixel(x, y) == DigitColour(d);
      }
      if (whole) digit = static_cast<char>('0' + d);
    }
    shown += digit;
  }
  return shown;
}

// The panel shows round a row: nothing of a digit strays outside 512..607.
bool PanelRoundRow(const GameHarness& run, int top) {
  // Goes two pixels past either end of the row, so that the corners are covered too.
  for (int x = 510; x <= 609; ++x) {
    if (run.Pixel(x, top - 1) != kPanel || run.Pixel(x, top + 16) != kPanel) return false;
  }
  for (int y = top; y < top + 16; ++y) {
    if (run.Pixel(511, y) != kPanel || run.Pixel(608, y) != kPanel) return false;
  }
  return true;
}

struct ScoreCase {
  int savedHiScore;
  int score;
  const char* scoreRow;
  const char* hiScoreRow;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << "hi" << c.savedHiScore << " score" << c.score;
}

class ScoreRows : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreRows, ShowSixDigitsWithZerosInFront) {
  const ScoreCase c = GetParam();
  HarnessOptions options;
  options.hiScore = c.savedHiScore;
  GameHarness run(options);
  ASSERT_EQ(game.hiScore, c.savedHiScore) << "read from the settings file";
  LoadDigits();
  // Set before the only frame, which must therefore both raise the record and draw it: with 0
  // saved and a score of 1234, both rows read 001234.
  game.score = c.score;
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(RowShows(run, 204), c.scoreRow);
  EXPECT_EQ(RowShows(run, 399), c.hiScoreRow);
  EXPECT_TRUE(PanelRoundRow(run, 204));
  EXPECT_TRUE(PanelRoundRow(run, 399));
  // Only the display is cut to six digits: 1234567 is kept whole while both rows show 234567.
  EXPECT_EQ(game.hiScore, std::max(c.savedHiScore, c.score));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScoreRows,
    ::testing::Values(ScoreCase{0, 0, "000000", "000000"}, ScoreCase{0, 1234, "001234", "001234"},
                      ScoreCase{5000, 1234, "001234", "005000"}, ScoreCase{100, 105, "000105", "000105"},
                      ScoreCase{999999, 7, "000007", "999999"}, ScoreCase{-50, 0, "000000", "000000"},
                      ScoreCase{12345678, 0, "000000", "345678"}, ScoreCase{0, 1234567, "234567", "234567"}),
                         PrintedName());

struct RegionCase {
  int x, y;
  int picture;  // whose colour shows there; -1 the boss
};

void PrintTo(const RegionCase& c, std::ostream* out) { *out << "x" << c.x << " y" << c.y; }

class FramePieces : public ::testing::TestWithParam<RegionCase> {};

// A boss half outside the play field in the top right corner shows only inside it.
TEST_P(FramePieces, CoverEverythingOutsideThePlayField) {
  const RegionCase c = GetParam();
  GameHarness run;
  // Indexes 1 to 4 equal the frame picture numbers; index 0 is used for picture 52.
  const std::uint32_t colours[5] = {PackRgb(10, 20, 30), PackRgb(40, 50, 60), PackRgb(70, 80, 90),
                                    PackRgb(100, 110, 120), PackRgb(130, 140, 150)};
  LoadBlock(1, 480, 32, colours[1]);
  LoadBlock(2, 480, 32, colours[2]);
  LoadBlock(3, 32, 416, colours[3]);
  LoadBlock(4, 32, 416, colours[4]);
  LoadBlock(51, 160, 480, kPanel);
  LoadBlock(52, 4, 25, colours[0]);
  constexpr std::uint32_t kBoss = PackRgb(222, 111, 0);
  LoadBlock(55, 90, 98, kBoss);
  game.shownBoss = 1;
  // Drawn from (400, 10), the 90x98 picture spans x 400 to 489 and y 10 to 107, so it overlaps the
  // top strip, the right strip and the panel, which must all hide it.
  game.bosses[1] = BossRecord{400, 10, 0, 0, 25, 50, 45, 45, 55};
  ASSERT_TRUE(run.Frame());
  // These two values place the 4x25 picture 52 at x 492 to 495 and 625 to 628; with other values
  // the points in the table would no longer fit.
  ASSERT_EQ(game.progressX, 492) << "title demo at row 5";
  ASSERT_EQ(game.damageX, 625);
  const std::uint32_t expected = c.picture == -1   ? kBoss
                                 : c.picture == 51 ? kPanel
                                 : c.picture == 52 ? colours[0]
                                                   : colours[c.picture];
  EXPECT_EQ(run.Pixel(c.x, c.y), expected) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FramePieces,
    ::testing::Values(RegionCase{0, 0, 1}, RegionCase{479, 31, 1}, RegionCase{420, 20, 1}, RegionCase{0, 448, 2},
                      RegionCase{479, 479, 2}, RegionCase{0, 32, 3}, RegionCase{31, 447, 3},
                      RegionCase{448, 32, 4}, RegionCase{460, 60, 4}, RegionCase{479, 447, 4},
                      RegionCase{480, 0, 51}, RegionCase{485, 60, 51}, RegionCase{639, 479, 51},
                      RegionCase{420, 60, -1}, RegionCase{447, 32, -1}, RegionCase{492, 248, 52},
                      RegionCase{495, 272, 52}, RegionCase{496, 260, 51}, RegionCase{625, 281, 52},
                      RegionCase{628, 305, 52}, RegionCase{629, 290, 51}, RegionCase{624, 290, 51}),
                         PrintedName());

// What the order of the frame's steps decides on screen, each pair in a case of its
// own: the frame pieces are drawn after the explosions and cut off the part of one
// beyond the play field's edge; the player's bullets are drawn after the enemy shots
// and show over them.
TEST(DrawingOrder, LaterStepsCoverEarlierOnes) {
  constexpr std::uint32_t kFrame = PackRgb(100, 110, 120);
  constexpr std::uint32_t kBlast = PackRgb(250, 120, 0);
  constexpr std::uint32_t kShot = PackRgb(0, 200, 250);
  constexpr std::uint32_t kBullet = PackRgb(250, 250, 10);
  struct Case {
    const char* what;
    void (*place)();
    int x, y;
    std::uint32_t shows;
  };
  const Case cases[] = {
      {"an explosion across the right edge, outside", [] { AddExplosion(420, 100, 8, 50); }, 460, 120, kFrame},
      {"an explosion across the right edge, inside", [] { AddExplosion(420, 100, 8, 50); }, 440, 120, kBlast},
      {"a bullet over an enemy shot",
       [] {
         auto* shot = static_cast<EnemyShot*>(InsertListItem(game.enemyShots));
         *shot = EnemyShot{200, 150, 0, 0, 0};
         PlaceBullet(1, 200, 154);  // moves up 4 pixels onto the shot before it is drawn
       },
       202, 152, kBullet},
      {"an enemy shot alone", [] {
         auto* shot = static_cast<EnemyShot*>(InsertListItem(game.enemyShots));
         *shot = EnemyShot{200, 150, 0, 0, 0};
       },
       202, 152, kShot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness run;
    StartQuietGame(run);
    LoadBlock(4, 32, 416, kFrame);
    for (int n = 40; n <= 47; ++n) LoadBlock(n, 64, 64, kBlast);
    LoadBlock(37, 6, 6, kShot);
    LoadBlock(38, 6, 6, kShot);
    LoadBlock(13, 6, 6, kBullet);
    EmptyList(game.explosions);
    c.place();
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(run.Pixel(c.x, c.y), c.shows);
  }
}

// The frame in which a hit takes the score past the high score already shows both
// rows equal: the high score is raised before either row of digits is drawn.
TEST(HighScore, IsRaisedBeforeTheDigitsAreDrawn) {
  GameHarness run({.useAudio = 0, .hiScore = 100});
  StartQuietGame(run);
  LoadDigits();
  for (int n = 21; n <= 22; ++n) LoadBlock(n, 64, 64, PackRgb(30, 160, 30));
  LoadBlock(13, 6, 6, PackRgb(250, 250, 10));
  game.score = 100;
  auto* enemy = static_cast<Enemy*>(InsertListItem(game.enemies));
  *enemy = Enemy{200, 100, 0, 0, 20, 3, 0, -1, 1};
  PlaceBullet(1, 220, 130);
  ASSERT_TRUE(run.Frame());
  ASSERT_EQ(game.score, 105) << "one hit in this frame";
  EXPECT_EQ(game.hiScore, 105);
  EXPECT_EQ(RowShows(run, 204), "000105");
  EXPECT_EQ(RowShows(run, 399), "000105");
}

// Through the real scroll: from the frame in which S starts a game until row 5.
TEST(GetReady, ShowsFromTheFirstFrameOfAGameUntilRow5AndNeverInTheTitle) {
  GameHarness run;
  constexpr std::uint32_t kBanner = PackRgb(250, 200, 0);
  LoadBlock(49, 201, 40, kBanner);
  auto bannerShown = [&] { return run.Pixel(140, 165) == kBanner && run.Pixel(340, 204) == kBanner; };
  for (int frame = 0; frame < 1100; ++frame) {
    ASSERT_TRUE(run.Frame());
    ASSERT_FALSE(bannerShown()) << "title frame " << frame;
  }
  run.Tap(kKeyS);
  ASSERT_EQ(game.titleMode, 0);
  ASSERT_EQ(game.scrollRow, 0);
  EXPECT_TRUE(bannerShown()) << "the frame in which S starts the game";
  int gameFrames = 1;
  while (game.scrollRow < 5) {
    ASSERT_TRUE(run.Frame());
    ++gameFrames;
    ASSERT_EQ(bannerShown(), game.scrollRow < 5) << "game frame " << gameFrames;
  }
  EXPECT_GT(gameFrames, 4 * 64);
  for (int frame = 0; frame < 64; ++frame) {
    ASSERT_TRUE(run.Frame());
    ASSERT_FALSE(bannerShown());
  }
}

struct CreditCase {
  bool heldBefore;
  bool heldNow;
};

void PrintTo(const CreditCase& c, std::ostream* out) {
  *out << (c.heldBefore ? "held" : "up") << " then " << (c.heldNow ? "held" : "up");
}

class CreditLine : public ::testing::TestWithParam<CreditCase> {};

TEST_P(CreditLine, ShowsWhiteOnBlackOverTheBottomRowWhileF12IsHeld) {
  const CreditCase c = GetParam();
  GameHarness run;
  LoadBlock(0, 2016, 32, PackRgb(0, 90, 0));  // every tile one green
  LoadBlock(2, 480, 32, PackRgb(0, 0, 90));
  LoadBlock(3, 32, 416, PackRgb(0, 0, 90));
  LoadBlock(4, 32, 416, PackRgb(0, 0, 90));
  LoadBlock(51, 160, 480, kPanel);
  if (c.heldBefore) run.Hold(kKeyF12);
  ASSERT_TRUE(run.Frame());
  if (c.heldNow) {
    run.Hold(kKeyF12);
  } else {
    run.Release(kKeyF12);
  }
  ASSERT_TRUE(run.Frame());
  int white = 0, black = 0, whiteOverFrame = 0;
  for (int y = 416; y < 448; ++y) {
    for (int x = 32; x < 640; ++x) {
      const std::uint32_t p = run.Pixel(x, y);
      white += p == PackRgb(255, 255, 255);
      black += p == 0;
      whiteOverFrame += x >= 448 && p == PackRgb(255, 255, 255);
    }
  }
  for (int x = 0; x < 640; ++x) EXPECT_NE(run.Pixel(x, 415), PackRgb(255, 255, 255)) << "above the line";
  if (c.heldNow) {
    EXPECT_GT(white, 50);
    EXPECT_GT(black, white);
    EXPECT_GT(whiteOverFrame, 0) << "the line runs on over the frame";
    // The whole line fits on the screen: its black box ends before the right edge.
    for (int y = 416; y < 430; ++y) EXPECT_EQ(run.Pixel(639, y), kPanel) << "cut off at y " << y;
  } else {
    EXPECT_EQ(white, 0);
    EXPECT_EQ(black, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(F12, CreditLine,
                         ::testing::Values(CreditCase{false, true}, CreditCase{true, true}, CreditCase{true, false},
                                           CreditCase{false, false}), PrintedName());

}  // namespace
