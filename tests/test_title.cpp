// The title sequence, the start of a game and the victory page.
#include <gtest/gtest.h>

#include <array>

#include "tests/case_names.h"
#include "tests/flow_fixture.h"

namespace {

// The values game.titlePhase takes for the three title pages. A new game leaves the number as it
// is, so several tests below read it during play as well.
constexpr int kLogo = 0, kCredits = 1, kGameOver = 2;
// The colours differ from page to page, so one pixel is enough to tell which page was drawn last.
constexpr std::uint32_t kLogoColour = PackRgb(200, 0, 0);
constexpr std::uint32_t kCreditsColour = PackRgb(0, 200, 0);
constexpr std::uint32_t kGameOverColour = PackRgb(0, 0, 200);
constexpr std::uint32_t kVictoryColour = PackRgb(200, 200, 0);

void LoadPages() {
  LoadBlock(54, 340, 194, kLogoColour);
  LoadBlock(53, 346, 357, kCreditsColour);
  LoadBlock(50, 201, 40, kGameOverColour);
  LoadBlock(75, 340, 194, kVictoryColour);
  LoadBlock(49, 1, 1, PackRgb(1, 2, 3));  // a tiny banner, so that the GAME OVER page stays in view
  HideExplosions();
}

// Frames in which the current page is shown, the frame that changes it included.
int FramesShowingPage(GameHarness& run, int limit) {
  // The page is noted before the first frame runs, so the result counts from the caller's present
  // state. A result equal to the limit usually means that the page never changed.
  const int page = game.titlePhase;
  int frames = 0;
  while (frames < limit && run.Frame()) {
    ++frames;
    // The check comes after the count, which is what includes the changing frame.
    if (game.titlePhase != page) break;
  }
  return frames;
}

// Damage past the gauge's end destroys the player at the end of the next frame.
void DestroyPlayer(GameHarness& run) {
  // A new game sets damageX to 490, so 700 is well past any damage taken so far.
  game.damageX = 700;
  // A failed ASSERT leaves this helper but not the test that called it, so the test goes on with
  // its own checks.
  ASSERT_TRUE(run.Frame());
  ASSERT_EQ(game.titleMode, 1);
  ASSERT_EQ(game.titlePhase, kGameOver);
}

void ReachVictoryPage(GameHarness& run) {
  // The level is completed by a scroll step made at row 387, and a step comes every second frame,
  // so three frames are enough whichever frame is next.
  game.scrollRow = 387;
  ASSERT_TRUE(run.RunUntil([] { return game.levelComplete == 1; }, 3));
}

TEST(TitlePages, LogoAndCreditsAlternateWithTheTitleMusicFromTheFirstFrame) {
  GameHarness run;
  ASSERT_EQ(game.titlePhase, kLogo);
  // The title scroll runs from row 5 to row 21, six rows past a phase start of 15. From step 0 the
  // first row takes 33 steps and the other fifteen take 32, so 513 steps at two frames each make
  // 1026. Later pages begin at step 1 and take 16 * 32 * 2 = 1024.
  EXPECT_EQ(FramesShowingPage(run, 2000), 1026) << "the first page starts the scroll's step from 0";
  ASSERT_EQ(game.titlePhase, kCredits);
  EXPECT_EQ(game.scrollRow, 5);
  EXPECT_EQ(FramesShowingPage(run, 2000), 1024);
  ASSERT_EQ(game.titlePhase, kLogo);
  EXPECT_EQ(FramesShowingPage(run, 2000), 1024);
  // The count covers the log from start-up through three pages, so a restart of the music at a
  // page change would show as a second call.
  EXPECT_EQ(CountOf(headless::AudioLog(), "StartSound 8 1"), 1);
}

// Steps within a row run from 1 to 32; the step after 32 moves to the next row and makes its step
// 1. The frame count begins with the frame after the destruction.
struct GameOverCase {
  bool scrollFrame;  // the destruction falls on a scroll frame
  int step;          // steps of its row made at the destruction
  int frames;
};

void PrintTo(const GameOverCase& c, std::ostream* out) {
  *out << (c.scrollFrame ? "scroll frame" : "still frame") << " step" << c.step;
}

class GameOverPage : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverPage, LastsUntilTheScrollIsSixRowsOnThenTheLogoAndMusicCome) {
  const GameOverCase c = GetParam();
  GameHarness run;
  StartQuietGame(run);
  // A tick of 1 means that the next frame moves the scroll, and the next frame is the one in which
  // DestroyPlayer destroys the player. One extra frame swaps the two kinds.
  if ((game.scrollTick == 1) != c.scrollFrame) {
    ASSERT_TRUE(run.Frame());
  }
  // Set so that the frame of the destruction leaves the row at the wanted step.
  const int before = c.scrollFrame ? c.step - 1 : c.step;
  // A scroll frame makes a step itself, so it must start one step earlier. For step 1 that is step
  // 32 of row 49, which rolls over into row 50.
  game.scrollRow = before == 0 ? 49 : 50;
  game.scrollStep = before == 0 ? 32 : before;
  // Keeps the row's position in line with its step: step 1 is at 416 and step 32 at 447.
  game.bottomRowY = 415 + game.scrollStep;
  DestroyPlayer(run);
  ASSERT_EQ(game.scrollRow, 50);
  ASSERT_EQ(game.scrollStep, c.step);
  const std::size_t mark = AudioMark();
  EXPECT_EQ(FramesShowingPage(run, 500), c.frames);
  EXPECT_EQ(game.titlePhase, kLogo);
  EXPECT_EQ(CountOf(AudioSince(mark), "StartSound 8 1"), 0) << "no title music over GAME OVER";
  // The page change and the music are one frame apart: the music starts in the logo page's first
  // full frame.
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(CountOf(AudioSince(mark), "StartSound 8 1"), 1);
}

// The page ends when row 56 is reached. From step 1 of row 50 that is 6 * 32 = 192 steps, or 384
// frames; from step 32 it is 1 + 5 * 32 = 161 steps, or 322 frames. After a still frame the next
// frame already scrolls, which saves one frame.
INSTANTIATE_TEST_SUITE_P(Lengths, GameOverPage,
                         ::testing::Values(GameOverCase{true, 1, 384}, GameOverCase{false, 1, 383},
                                           GameOverCase{true, 32, 322}, GameOverCase{false, 32, 321}),
                         PrintedName());

struct StartCase {
  int page;
  int probeX, probeY;
  std::uint32_t colour;
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << (c.page == kLogo ? "logo" : c.page == kCredits ? "credits" : "game over");
}

class StartFromPage : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartFromPage, SReleasedStartsAGameWhileThePageIsStillDrawn) {
  const StartCase c = GetParam();
  GameHarness run;
  LoadPages();
  ASSERT_TRUE(run.Frame());
  game.titlePhase = c.page;
  // A score other than 0 makes the reset visible when the game starts.
  game.score = 300;
  run.Hold(kKeyS);
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(game.titleMode, 1) << "S held starts nothing";
  run.Release(kKeyS);
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(game.titleMode, 0);
  EXPECT_EQ(game.scrollRow, 0);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.titlePhase, c.page) << "a new game leaves the page number alone";
  EXPECT_EQ(run.Pixel(c.probeX, c.probeY), c.colour) << "the page is still drawn in that frame";
  ASSERT_TRUE(run.Frame());
  EXPECT_NE(run.Pixel(c.probeX, c.probeY), c.colour) << "the game shows from the next frame";
}

INSTANTIATE_TEST_SUITE_P(Pages, StartFromPage,
                         ::testing::Values(StartCase{kLogo, 100, 150, kLogoColour},
                                           StartCase{kCredits, 80, 80, kCreditsColour},
                                           StartCase{kGameOver, 200, 190, kGameOverColour}),
                         PrintedName());

TEST(StartKey, DoesNothingDuringPlay) {
  GameHarness run;
  StartQuietGame(run);
  game.score = 40;
  // Score and row act as witnesses: a new game would set both to 0. The few frames of a tap are
  // too short to finish a row.
  game.scrollRow = 3;
  run.Tap(kKeyS);
  EXPECT_EQ(game.titleMode, 0);
  EXPECT_EQ(game.score, 40);
  EXPECT_EQ(game.scrollRow, 3);
}

// The GAME OVER page gives way to the logo page while S is held; S released in the
// logo page's first frame starts the title music and the game stops it at once.
TEST(TitleMusic, DueInTheFrameThatSStartsAGameStartsAndStopsAtOnce) {
  GameHarness run;
  ASSERT_TRUE(run.Frame());
  game.titlePhase = kGameOver;
  game.titleMusicPending = 1;
  // With a phase start of 15 the page ends at row 21, one row away. That takes at most 33 steps,
  // or 66 frames, within the limit of 100 below.
  game.phaseStartRow = 15;
  game.scrollRow = 20;
  run.Hold(kKeyS);
  ASSERT_TRUE(run.RunUntil([] { return game.titlePhase == kLogo; }, 100));
  ASSERT_EQ(game.titleMusicPending, 1);
  run.Release(kKeyS);
  const std::size_t mark = AudioMark();
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(game.titleMode, 0);
  EXPECT_EQ(game.titleMusicPending, 0);
  // The whole list is compared, so the order counts: the title music must start before the new
  // game halts it, or it would play on into the game.
  EXPECT_EQ(AudioSince(mark),
            (std::vector<std::string>{"StartSound 8 1", "HaltSound 8", "StartMusic 1", "StartSound 6 1"}));
}

struct VictoryExitCase {
  bool releaseS;
  bool releaseEscape;
  bool ends;
};

void PrintTo(const VictoryExitCase& c, std::ostream* out) {
  *out << (c.releaseS ? "S" : "") << (c.releaseS && c.releaseEscape ? " and " : "") << (c.releaseEscape ? "Escape" : "");
}

class LeaveVictoryPage : public ::testing::TestWithParam<VictoryExitCase> {};

TEST_P(LeaveVictoryPage, SReturnsToTheTitleAndWithdrawsAQuitOfTheSameFrame) {
  const VictoryExitCase c = GetParam();
  GameHarness run;
  StartQuietGame(run);
  ReachVictoryPage(run);
  game.score = 1200;
  // Play does not touch the page number, so a value other than the logo's 0 shows whether the
  // return to the title keeps it.
  game.titlePhase = kCredits;
  if (c.releaseS) run.Hold(kKeyS);
  if (c.releaseEscape) run.Hold(kKeyEscape);
  ASSERT_TRUE(run.Frame());
  run.Release(kKeyS);
  run.Release(kKeyEscape);
  const std::size_t mark = AudioMark();
  ASSERT_TRUE(run.Frame());
  // The result is not asserted because this frame is where the Escape case may end the run.
  run.Frame();
  EXPECT_EQ(run.Ended(), c.ends);
  if (c.ends || !c.releaseS) return;
  EXPECT_TRUE(InOrder(AudioSince(mark), {"StopMusic 1", "StopMusic 3", "HaltSound 6", "StartSound 8 1"}));
  EXPECT_EQ(game.quitState, 0);
  EXPECT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.titlePhase, kCredits) << "the title opens on the page the game began from";
  EXPECT_EQ(game.levelComplete, 0);
  EXPECT_EQ(game.scrollRow, 5);
  // Row 5 with a phase start of 15 gives the page its usual sixteen rows.
  EXPECT_EQ(game.phaseStartRow, 15);
  EXPECT_EQ(game.score, 1200) << "the last game's score stays on the panel";
  EXPECT_EQ(game.damageX, 625);
  EXPECT_EQ(game.playerX, 640);
  EXPECT_EQ(game.playerY, 480);
  EXPECT_EQ(EnemiesOnList(), StoredWave(kEnemyWave1Start));
}

INSTANTIATE_TEST_SUITE_P(Keys, LeaveVictoryPage,
                         ::testing::Values(VictoryExitCase{true, true, false}, VictoryExitCase{true, false, false},
                                           VictoryExitCase{false, true, true}), PrintedName());

// Each frame's explosion, if any, replayed from the same seed: the chance, then x, then y.
TEST(VictoryPage, ExplodesAtRandomOverItsTopPart) {
  GameHarness run;
  game.levelComplete = 1;
  int explosionsSeen = 0;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    // Emptied for each seed, so the records read below come from this one call.
    EmptyList(game.explosions);
    const std::size_t mark = AudioMark();
    core::SeedRandom(seed);
    UpdateVictoryPage();
    const auto added = Records<Explosion>(game.explosions);
    // Seeding again replays the numbers UpdateVictoryPage drew. The draws below must keep its
    // order, since a swapped or added draw would shift all later values.
    core::SeedRandom(seed);
    if (RandomInclusive(30) != 20) {
      ASSERT_TRUE(added.empty()) << "seed " << seed;
      ASSERT_TRUE(AudioSince(mark).empty());
      continue;
    }
    ++explosionsSeen;
    const int x = RandomInclusive(380) + 32;
    const int y = RandomInclusive(200) + 32;
    ASSERT_EQ(added.size(), 1u) << "seed " << seed;
    EXPECT_EQ(added[0].x, x);
    EXPECT_EQ(added[0].y, y);
    EXPECT_EQ(added[0].frame, 8);
    EXPECT_EQ(added[0].frameTicks, 4);
    EXPECT_EQ(AudioSince(mark), std::vector<std::string>{"StartSound 2 0"});
  }
  // Guards against a run in which no seed gives an explosion and the checks above are never
  // reached.
  EXPECT_GT(explosionsSeen, 3);
}

// Destroyed three rows before boss 1: the demo's scroll starts the fight with nobody
// playing, and the GAME OVER page stays until S.
TEST(GameOverPage, ADestructionJustBeforeABossRowStartsAFightUnderIt) {
  GameHarness run;
  StartQuietGame(run);
  game.scrollRow = 113;
  DestroyPlayer(run);
  const std::size_t mark = AudioMark();
  // Three rows take about 3 * 32 * 2 = 192 frames, within the limit of 300.
  ASSERT_TRUE(run.RunUntil([] { return game.activeBoss == 1; }, 300));
  EXPECT_EQ(game.titleMode, 1);
  run.Frames(1500);
  // GAME OVER would end at row 113 + 6 = 119, but the fight holds the scroll at row 116, so that
  // row is not reached.
  EXPECT_EQ(game.titlePhase, kGameOver);
  EXPECT_EQ(game.scrollRow, 116);
  EXPECT_GT(game.bosses[1].y, 0) << "the boss entered";
  const auto fightCalls = AudioSince(mark);
  EXPECT_EQ(CountOf(fightCalls, "StartSound 7 1"), 2);
  EXPECT_EQ(CountOf(fightCalls, "StartSound 9 1"), 2);

  run.StartGame();
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(game.shownBoss, 0);
  // The trigger count outlives the start of a new game, unlike the two boss numbers above.
  EXPECT_GT(game.bossTriggerCount, 1);
  // The new game's first boss row finds the count above 1: no music stop, no new loops.
  EmptyList(game.enemies);
  game.scrollRow = 116;
  game.bottomRowY = 416;
  const std::size_t fightMark = AudioMark();
  ASSERT_TRUE(run.RunUntil([] { return game.activeBoss == 1; }, 4));
  // Covers further triggers of the held row too, not just the first.
  run.Frames(4);
  const auto calls = AudioSince(fightMark);
  EXPECT_EQ(CountOf(calls, "StopMusic 1"), 0);
  EXPECT_EQ(CountOf(calls, "StartSound 7 1"), 0);
  EXPECT_EQ(CountOf(calls, "StartSound 9 1"), 0);
}

struct LateDestructionCase {
  int row;
  bool onVictoryPage;
  bool victoryOverGameOver;
};

void PrintTo(const LateDestructionCase& c, std::ostream* out) { *out << "row" << c.row; }

class LateDestruction : public ::testing::TestWithParam<LateDestructionCase> {};

// The page needs six more rows. From 381 it ends at row 387, one step before the level completes.
// From 382 it would need row 388, but the scroll stops at 387, so the page number stays at GAME
// OVER.
TEST_P(LateDestruction, FromRow382OnTheVictoryPageCoversGameOverForGood) {
  const LateDestructionCase c = GetParam();
  GameHarness run;
  LoadPages();
  StartQuietGame(run);
  if (c.onVictoryPage) {
    ReachVictoryPage(run);
  } else {
    game.scrollRow = c.row;
  }
  DestroyPlayer(run);
  // Six rows take at most 384 frames, so 400 is enough for either outcome.
  ASSERT_TRUE(run.RunUntil([] { return game.titlePhase != kGameOver || game.levelComplete == 1; }, 400));
  if (!c.victoryOverGameOver) {
    EXPECT_EQ(game.titlePhase, kLogo);
    EXPECT_EQ(game.levelComplete, 0);
    EXPECT_EQ(game.scrollRow, 5);
    return;
  }
  // One more frame lets the victory page be drawn before its pixel is read.
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(game.levelComplete, 1);
  EXPECT_EQ(game.scrollRow, 387);
  EXPECT_EQ(run.Pixel(200, 190), kVictoryColour);
  run.Frames(1200);
  EXPECT_EQ(game.titlePhase, kGameOver) << "the page never changes at the level's end";
  EXPECT_EQ(game.titleMode, 1);
  run.Tap(kKeyS);
  EXPECT_EQ(game.titleMode, 0) << "S starts a game at once";
  EXPECT_EQ(game.levelComplete, 0);
  EXPECT_EQ(game.scrollRow, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, LateDestruction,
                         ::testing::Values(LateDestructionCase{381, false, false},
                                           LateDestructionCase{382, false, true},
                                           LateDestructionCase{387, true, true}), PrintedName());

// Whatever the last game or the demo left, a new game begins at stage 1 from scratch.
TEST(NewGame, StartsFresh) {
  GameHarness run;
  ASSERT_TRUE(run.Frame());
  // S goes down before the state is spoilt, so the release starts the game in the very next frame
  // and no ordinary frame of the demo comes between.
  run.Hold(kKeyS);
  ASSERT_TRUE(run.Frame());
  // Bosses are numbered from 1. Each field here differs from the value expected in the table
  // below, so a field left unset cannot pass by chance.
  for (int n = 1; n <= 3; ++n) game.bosses[n] = BossRecord{5, 600, 2, 2, 1, 3, 1, 1, 57};
  game.activeBoss = 2;
  game.shownBoss = 2;
  for (int i = 0; i < 3; ++i) AddExplosion(100 + i, 100, 8, 10);
  for (int i = 0; i < 3; ++i) static_cast<EnemyShot*>(InsertListItem(game.enemyShots))->y = 100 + i;
  EmptyList(game.enemies);
  static_cast<Enemy*>(InsertListItem(game.enemies))->type = 99;
  game.score = 900;
  game.levelComplete = 1;
  game.playerSpeed = 2;
  game.bulletSlotCount = 0;
  game.gunToggle = 1;
  game.playerFrame = 3;
  game.playerAnimTimer = 2;
  run.Release(kKeyS);
  const std::size_t mark = AudioMark();
  ASSERT_TRUE(run.Frame());

  EXPECT_EQ(game.titleMode, 0);
  const std::array<std::array<int, 9>, 3> table{{{190, -128, 0, 1, 25, 50, 45, 45, 55},
                                                 {190, -128, 0, 1, 40, 80, 45, 45, 55},
                                                 {448, 150, -1, 0, 60, 120, 123, 30, 70}}};
  // The table counts from 0 and the bosses from 1, hence the n - 1.
  for (int n = 1; n <= 3; ++n) {
    const BossRecord& b = game.bosses[n];
    EXPECT_EQ((std::array<int, 9>{b.x, b.y, b.dx, b.dy, b.damagedAt, b.hitPoints, b.centreX, b.centreY, b.sprite}),
              table[static_cast<std::size_t>(n - 1)])
        << "boss " << n;
  }
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(game.shownBoss, 0);
  EXPECT_EQ(EnemiesOnList(), StoredWave(kEnemyWave1Start));
  EXPECT_EQ(ListItemCount(game.explosions), 0);
  EXPECT_EQ(ListItemCount(game.enemyShots), 0);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.scrollRow, 0);
  EXPECT_EQ(game.levelComplete, 0);
  EXPECT_EQ((std::array<int, 8>{game.playerX, game.playerY, game.playerSpeed, game.bulletSlotCount, game.gunToggle,
                                game.playerFrame, game.playerAnimTimer, game.damageX}),
            (std::array<int, 8>{192, 360, 1, 10, 0, 1, 1, 490}));
  EXPECT_TRUE(InOrder(AudioSince(mark), {"HaltSound 8", "StartMusic 1", "StartSound 6 1"}));
}

}  // namespace
