// The bosses: their table, paths, fire, hits, destruction and the stages they close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <set>
#include <utility>

#include "tests/case_names.h"
#include "tests/flow_fixture.h"

namespace {

// Puts the shared game state into a chosen moment of a boss fight, advances it, and checks the
// boss records, the shot and explosion lists, the score and the audio log. Some tests call
// UpdateBoss directly to isolate one step; others run whole frames through GameHarness to include
// scrolling, drawing and sound. The harness is created before any state is set, and an audio mark
// is taken before the step whose calls are examined. The tables below are indexed by boss number,
// with entry 0 as filler.
constexpr int kBossRow[4] = {0, 116, 240, 370};
// The first of three consecutive pictures: the damaged one follows it and the wreck is two above.
// Bosses 1 and 2 share 55 to 57.
constexpr int kIntactPicture[4] = {0, 55, 55, 70};
constexpr int kWidth[4] = {0, 90, 90, 247};
constexpr int kHeight[4] = {0, 98, 98, 61};

// Flat, distinct colours let a single pixel tell which picture of the boss is on screen.
constexpr std::uint32_t kIntact = PackRgb(200, 40, 40);
constexpr std::uint32_t kDamaged = PackRgb(40, 200, 40);
constexpr std::uint32_t kWreck = PackRgb(40, 40, 200);
constexpr std::uint32_t kBullet = PackRgb(250, 250, 10);

// Replaces the boss's three pictures and the bullet with solid blocks. Hits are judged on opaque
// pixels, so with no transparent gaps a bullet anywhere over the rectangle counts.
void LoadBossPictures(int boss) {
  const int first = kIntactPicture[boss];
  LoadBlock(first, kWidth[boss], kHeight[boss], kIntact);
  LoadBlock(first + 1, kWidth[boss], kHeight[boss], kDamaged);
  LoadBlock(first + 2, kWidth[boss], kHeight[boss], kWreck);
  LoadBlock(13, 6, 6, kBullet);
}

// The scroll just arrived at boss n's row, where the next scroll frame starts the fight.
void ArriveAtBossRow(int boss) {
  game.scrollRow = kBossRow[boss];
  game.bottomRowY = 416;
  game.scrollStep = 1;
}

// The state the boss-row trigger leaves: boss n fought and shown.
void Fight(int boss) {
  // The two numbers part ways when a fight ends: activeBoss goes back to 0 while shownBoss keeps
  // its value, so the wreck is still drawn and still sinks.
  game.activeBoss = boss;
  game.shownBoss = boss;
}

// One boss step that does not move the boss, with a fire draw bound of range.
void StepInPlace(int range) {
  // A boss moves on every second step. From 0 this step just raises the tick to 1, so the position
  // a test has set still holds when shots and hits are checked.
  game.bossTick = 0;
  game.bossFireRange = range;
  UpdateBoss();
}

int ShotCount() { return ListItemCount(game.enemyShots); }
// The list must not be empty, as back() would then be undefined; callers assert a shot count of 1
// first.
EnemyShot LastShot() { return Records<EnemyShot>(game.enemyShots).back(); }

TEST(BossTable, EveryGameReadsTheThreeRecordsWithHitPointsBeforeTheDamagedMark) {
  GameHarness run;
  // Memory order: x, y, dx, dy, damagedAt, hitPoints, centreX, centreY, sprite.
  const std::array<std::array<int, 9>, 4> expected{{{0, 0, 0, 0, 0, 0, 0, 0, 0},
                                                     {190, -128, 0, 1, 25, 50, 45, 45, 55},
                                                     {190, -128, 0, 1, 40, 80, 45, 45, 55},
                                                     {448, 150, -1, 0, 60, 120, 123, 30, 70}}};
  game.bosses[2].hitPoints = 3;  // what a finished fight would leave
  game.bosses[2].sprite = 57;
  // Starting a game has to restore the two values spoiled above, otherwise a second game would
  // meet a boss that is already worn down.
  run.StartGame();
  for (int n = 0; n <= 3; ++n) {
    const BossRecord& b = game.bosses[n];
    const std::array<int, 9> got{b.x, b.y, b.dx, b.dy, b.damagedAt, b.hitPoints, b.centreX, b.centreY, b.sprite};
    EXPECT_EQ(got, expected[static_cast<std::size_t>(n)]) << "record " << n;
  }
}

struct SwingCase {
  int boss;
  // Pixels moved up or down per move, that is, per two steps.
  int swingStep;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter, so it
// has to stay in the struct's namespace; without it a failure would show raw bytes.
void PrintTo(const SwingCase& c, std::ostream* out) {
  *out << "boss" << c.boss << " step" << c.swingStep;
}

class BossSwing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(BossSwing, EntersFromAboveThenSwingsBetween63And201) {
  const SwingCase c = GetParam();
  GameHarness run;
  Fight(c.boss);
  std::vector<std::pair<int, int>> path;  // after each boss step
  // 4000 steps are 2000 moves. At one pixel a move boss 1 uses 329 of them to come down from -128
  // to 201, and a full run between 201 and 63 takes another 138.
  for (int step = 0; step < 4000; ++step) {
    UpdateBoss();
    path.emplace_back(game.bosses[c.boss].x, game.bosses[c.boss].y);
  }
  ASSERT_EQ(path[0], std::make_pair(190, -128)) << "the first step does not move";
  int minY = 1000, maxY = -1000, leftDrifts = 0, rightDrifts = 0, turns = 0, lastDy = 1;
  bool swinging = false;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const int dx = path[i].first - path[i - 1].first;
    const int dy = path[i].second - path[i - 1].second;
    // path[0] is the position after the first step, so an even index follows an odd-numbered step,
    // on which the boss rests.
    if (i % 2 == 0) {
      ASSERT_EQ(dx, 0) << "moved between moves at step " << i;
      ASSERT_EQ(dy, 0) << "moved between moves at step " << i;
      continue;
    }
    ASSERT_LE(std::abs(dx), 1) << "step " << i;
    leftDrifts += dx < 0;
    rightDrifts += dx > 0;
    // The table's dy of 1 makes the first move; from then on the pattern's step rules.
    ASSERT_EQ(std::abs(dy), i == 1 ? 1 : c.swingStep) << "step " << i;
    // The first move takes y from -128 to -127, and steps of 2 then keep it odd. Both turning
    // points, 63 and 201, are odd too, so they are met exactly.
    if (c.swingStep == 2) {
      ASSERT_NE(path[i].second % 2, 0) << "even y at step " << i;
    }
    // Stays set once the boss has first reached the bottom of its swing. Without it the rows
    // passed on the way in, from -127 on, would count towards minY.
    swinging = swinging || path[i].second == 201;
    if (swinging) {
      minY = std::min(minY, path[i].second);
      maxY = std::max(maxY, path[i].second);
    }
    // Counts changes of dy, not just of its sign: for boss 2 the change from the first move of 1
    // to the pattern's 2 is counted as well.
    if (dy != lastDy) ++turns;
    lastDy = dy;
  }
  EXPECT_EQ(minY, 63);
  EXPECT_EQ(maxY, 201);
  EXPECT_GE(turns, 6);
  EXPECT_GT(leftDrifts, 0);
  EXPECT_GT(rightDrifts, 0);
}

INSTANTIATE_TEST_SUITE_P(BossesOneAndTwo, BossSwing, ::testing::Values(SwingCase{1, 1}, SwingCase{2, 2}),
                         PrintedName());

TEST(BossPath, BossThreeGlidesInFromTheRightAndRestsAtX99) {
  GameHarness run;
  Fight(3);
  int previousX = 448;
  for (int step = 1; step <= 1000; ++step) {
    UpdateBoss();
    const BossRecord& b = game.bosses[3];
    ASSERT_EQ(b.y, 150);
    // One pixel left on every second step: step 1 still gives 448, step 2 gives 447, and step 698
    // gives 448 - 349 = 99. The remaining 302 steps show that it stays there.
    const int expectedX = std::max(99, 448 - step / 2);
    ASSERT_EQ(b.x, expectedX) << "step " << step;
    ASSERT_LE(b.x, previousX);
    previousX = b.x;
  }
  EXPECT_EQ(game.bosses[3].dx, 0);
}

struct WindowCase {
  int boss;
  int x, y;
  bool fires;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
  *out << "boss" << c.boss << " x" << c.x << " y" << c.y << (c.fires ? " fires" : " holds");
}

class BossFiringWindow : public ::testing::TestWithParam<WindowCase> {};

// A fire draw bound of 0 always matches, so only the window decides.
TEST_P(BossFiringWindow, FiresOnlyInsideTheWindow) {
  const WindowCase c = GetParam();
  GameHarness run;
  Fight(c.boss);
  game.bosses[c.boss].x = c.x;
  game.bosses[c.boss].y = c.y;
  const std::size_t mark = AudioMark();
  StepInPlace(0);
  const auto calls = AudioSince(mark);
  if (!c.fires) {
    EXPECT_EQ(ShotCount(), 0);
    EXPECT_EQ(CountOf(calls, "StartSound 3 0"), 0);
    // With the boss outside the window the bound keeps the value the test gave it; a firing would
    // have replaced it.
    EXPECT_EQ(game.bossFireRange, 0);
    return;
  }
  ASSERT_EQ(ShotCount(), 1);
  EXPECT_EQ(CountOf(calls, "StartSound 3 0"), 1);
  const EnemyShot shot = LastShot();
  EXPECT_EQ(shot.kind, 0);
  if (c.boss == 3) {
    // Firing sets a new bound in place of the test's 0: 6 for boss 3 and 4 for the others. Boss
    // 3's shot starts at a random x, so only its y is checked here.
    EXPECT_EQ(game.bossFireRange, 6);
    EXPECT_EQ(shot.y, c.y + 30);
  } else {
    EXPECT_EQ(game.bossFireRange, 4);
    EXPECT_EQ(shot.x, c.x + 45);
    EXPECT_EQ(shot.y, c.y + 45);
  }
}

// Pairs of neighbouring values sit on either side of a limit: y fires from -15 to 199, and x from
// 65 to 287. The boss 3 case at x 99 is its resting place.
INSTANTIATE_TEST_SUITE_P(Edges, BossFiringWindow,
                         ::testing::Values(WindowCase{1, 190, -16, false}, WindowCase{1, 190, -15, true},
                                           WindowCase{1, 190, 199, true}, WindowCase{1, 190, 200, false},
                                           WindowCase{2, 190, 201, false}, WindowCase{2, 64, 100, false},
                                           WindowCase{2, 65, 100, true}, WindowCase{1, 287, 100, true},
                                           WindowCase{1, 288, 100, false}, WindowCase{3, 288, 150, false},
                                           WindowCase{3, 287, 150, true}, WindowCase{3, 99, 150, true}),
                         PrintedName());

TEST(BossFire, BossThreeShotsStartAlongItsWholeWidthAtY180) {
  GameHarness run;
  Fight(3);
  game.bosses[3].x = 99;
  int lowest = 1000, highest = -1000;
  // There are 247 possible start offsets. If they are equally likely, 3000 draws miss a given end
  // about five times in a million runs.
  for (int i = 0; i < 3000; ++i) {
    EmptyList(game.enemyShots);
    StepInPlace(0);
    ASSERT_EQ(ShotCount(), 1);
    const EnemyShot shot = LastShot();
    ASSERT_EQ(shot.y, 180);
    lowest = std::min(lowest, shot.x);
    highest = std::max(highest, shot.x);
  }
  EXPECT_EQ(lowest, 99);
  EXPECT_EQ(highest, 99 + 246);
}

// The draws of one firing, replayed from the same seed: the fire draw, boss 3's start
// offset, the direction, and the extra sideways draw of the slanting directions.
TEST(BossFire, DirectionsFollowTheTableAndTheDrawOrder) {
  // Each row is dx, dy for one direction number. Bosses 1 and 2 draw from 0 to 4, where dy is 0 or
  // 2; boss 3 draws up to 6 and so also reaches the two upward rows.
  const std::array<std::array<int, 2>, 7> table{{{-2, 0}, {-1, 2}, {0, 2}, {1, 2}, {2, 0}, {-1, -2}, {1, -2}}};
  for (const int boss : {1, 2, 3}) {
    GameHarness run;
    Fight(boss);
    game.bosses[boss].x = 150;
    game.bosses[boss].y = 100;
    std::set<int> directionsSeen;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      EmptyList(game.enemyShots);
      core::SeedRandom(seed);
      StepInPlace(0);
      ASSERT_EQ(ShotCount(), 1);
      const EnemyShot shot = LastShot();

      // Seeding again rewinds the generator, so the calls below must repeat the step's draws in
      // the same order and with the same bounds. An added or reordered draw in the boss step
      // changes the values compared here.
      core::SeedRandom(seed);
      // The result is known to be 0, but the call stays so that this replay makes the same
      // sequence of draws as the game.
      RandomInclusive(0);
      // Bosses 1 and 2 fire from a fixed point 45 pixels in and make no draw for it.
      const int offset = boss == 3 ? RandomInclusive(246) : 45;
      const int d = RandomInclusive(boss == 3 ? 6 : 4);
      int dx = table[static_cast<std::size_t>(d)][0];
      const int dy = table[static_cast<std::size_t>(d)][1];
      // A sideways step of 1 is doubled or kept. For d = 3 the row is 1, 2, and a draw of 1 makes
      // the shot move by 2, 2. Rows with dx of 0 or 2 make no further draw.
      if (dx == 1 || dx == -1) dx *= RandomInclusive(1) + 1;
      directionsSeen.insert(d);
      ASSERT_EQ(shot.x, 150 + offset) << "boss " << boss << " seed " << seed;
      ASSERT_EQ(shot.dx, dx) << "boss " << boss << " seed " << seed << " d " << d;
      ASSERT_EQ(shot.dy, dy) << "boss " << boss << " seed " << seed << " d " << d;
      if (boss != 3) {
        ASSERT_GE(shot.dy, 0) << "boss " << boss << " fired upwards";
      }
    }
    EXPECT_EQ(directionsSeen.size(), boss == 3 ? 7u : 5u) << "boss " << boss;
  }
}

struct SoundCase {
  int useAudio;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << (c.useAudio ? "audio" : "silent"); }

// Plain tests below use the same suite name. The instantiation puts its prefix in front of this
// one, so GoogleTest sees two separate suites.
class BossSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(BossSounds, StartOnTheTriggerFrameAndAgainOnTheNext) {
  HarnessOptions options;
  options.useAudio = GetParam().useAudio;
  GameHarness run(options);
  StartQuietGame(run);
  ArriveAtBossRow(1);
  std::vector<int> soundFrames;
  int triggerFrame = -1;
  for (int frame = 0; frame < 40; ++frame) {
    const std::size_t mark = AudioMark();
    run.Frame();
    // Keeps the first frame on which the fight is active; later frames of the same fight must not
    // overwrite it.
    if (triggerFrame < 0 && game.activeBoss == 1) triggerFrame = frame;
    const auto calls = AudioSince(mark);
    if (CountOf(calls, "StartSound 7 1") > 0) {
      EXPECT_TRUE(InOrder(calls, {"StopMusic 1", "StopMusic 3", "StartSound 7 1", "StartSound 9 1"}));
      soundFrames.push_back(frame);
    }
    if (options.useAudio == 0) {
      EXPECT_TRUE(calls.empty()) << "frame " << frame;
    }
  }
  ASSERT_GE(triggerFrame, 0);
  EXPECT_EQ(game.scrollRow, 116) << "the fight holds the scroll";
  if (options.useAudio) {
    EXPECT_EQ(soundFrames, (std::vector<int>{triggerFrame, triggerFrame + 1}));
  } else {
    EXPECT_TRUE(soundFrames.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(AudioOnAndOff, BossSounds, ::testing::Values(SoundCase{1}, SoundCase{0}),
                         PrintedName());

// Each of the two boss loops on its own: looped (not played once) on the trigger frame
// and on the next, and at no other frame of the fight's start.
TEST(BossSounds, EachLoopStartsWithTheFight) {
  for (const int sound : {7, 9}) {
    SCOPED_TRACE(sound);
    GameHarness run;
    StartQuietGame(run);
    ArriveAtBossRow(1);
    std::vector<int> loopedAt;
    int triggerFrame = -1;
    for (int frame = 0; frame < 12; ++frame) {
      const std::size_t mark = AudioMark();
      run.Frame();
      if (triggerFrame < 0 && game.activeBoss == 1) triggerFrame = frame;
      const auto calls = AudioSince(mark);
      EXPECT_EQ(CountOf(calls, "StartSound " + std::to_string(sound) + " 0"), 0);
      // Exactly one start per frame is required: a loop started twice in one frame would not be
      // listed and the comparison below would fail.
      if (CountOf(calls, "StartSound " + std::to_string(sound) + " 1") == 1) loopedAt.push_back(frame);
    }
    ASSERT_GE(triggerFrame, 0);
    EXPECT_EQ(loopedAt, (std::vector<int>{triggerFrame, triggerFrame + 1}));
  }
}

// A count that has stopped at its maximum in a long fight never comes back to 1: the
// loops are not started again and the music is not stopped again.
TEST(BossSounds, ALongFightDoesNotStartThemAgain) {
  GameHarness run;
  StartQuietGame(run);
  ArriveAtBossRow(1);
  // One short of the maximum, so eight frames would carry a plain increment past INT_MAX, which is
  // undefined for a signed int. The count has to stop there.
  game.bossTriggerCount = INT_MAX - 1;
  const std::size_t mark = AudioMark();
  run.Frames(8);
  EXPECT_EQ(game.activeBoss, 1);
  EXPECT_EQ(game.bossTriggerCount, INT_MAX);
  const auto calls = AudioSince(mark);
  EXPECT_EQ(CountOf(calls, "StartSound 7 1") + CountOf(calls, "StartSound 9 1") +
                CountOf(calls, "StopMusic 1") + CountOf(calls, "StopMusic 3"),
            0);
}

struct FightCase {
  int boss;
  int hitPoints;
  int damagedAt;
  std::array<std::array<int, 2>, 4> blastOffsets;
  // The final score: 5 for each hit but the last, which brings 250 times the boss number instead.
  // Boss 1 gives 49 * 5 + 250 = 495, boss 3 gives 119 * 5 + 750 = 1345.
  int points;
  const char* music;
};

void PrintTo(const FightCase& c, std::ostream* out) { *out << "boss" << c.boss; }

class WholeFight : public ::testing::TestWithParam<FightCase> {};

// One bullet a frame into the middle of the boss until it is destroyed.
TEST_P(WholeFight, ScoresChangesPictureAndEndsInFourBlastsAndAWreck) {
  const FightCase c = GetParam();
  GameHarness run;
  LoadBossPictures(c.boss);
  HideExplosions();
  StartQuietGame(run);
  ArriveAtBossRow(c.boss);
  ASSERT_TRUE(run.RunUntil([&] { return game.activeBoss == c.boss; }, 4));
  BossRecord& boss = game.bosses[c.boss];
  boss.x = 150;
  boss.y = 100;
  // Sampled near the corner, well away from the bullet placed in the middle.
  auto shownColour = [&] { return run.Pixel(boss.x + 10, boss.y + 10); };

  for (int hit = 1; hit <= c.hitPoints; ++hit) {
    EmptyList(game.enemyShots);  // no boss shot lives to reach the player
    // Put back before each frame so that damage cannot build up over a fight of up to 120 frames
    // and end the game early.
    game.damageX = 490;
    PlaceBullet(1, boss.x + kWidth[c.boss] / 2, boss.y + kHeight[c.boss] / 2);
    const std::size_t mark = AudioMark();
    ASSERT_TRUE(run.Frame());
    const auto calls = AudioSince(mark);
    // The picture changes when the hit points fall below the mark, not when they reach it, and in
    // the same frame as the hit. For boss 1, hit 25 leaves 25 and still shows it intact; hit 26
    // leaves 24 and shows the damage. The fatal frame still shows the damaged picture.
    const bool damagedShown = hit > c.hitPoints - c.damagedAt;
    ASSERT_EQ(shownColour(), damagedShown ? kDamaged : kIntact) << "hit " << hit;
    EXPECT_EQ(game.playerBullets[1].active, 0) << "hit " << hit;
    if (hit < c.hitPoints) {
      ASSERT_EQ(boss.hitPoints, c.hitPoints - hit);
      ASSERT_EQ(game.score, 5 * hit);
      ASSERT_EQ(CountOf(calls, "StartSound 2 0"), 1) << "hit " << hit;
      continue;
    }
    EXPECT_EQ(game.score, c.points);
    EXPECT_TRUE(InOrder(calls, {"HaltSound 7", "HaltSound 9", "StartSound 5 0", c.music}));
    EXPECT_EQ(CountOf(calls, "StartSound 2 0"), 0);
    const auto blasts = Records<Explosion>(game.explosions);
    ASSERT_GE(blasts.size(), 4u);
    const std::array<int, 4> ticks{10, 8, 6, 6};
    for (std::size_t i = 0; i < 4; ++i) {
      // The boss's blasts are the last four in the list, which may hold other explosions before
      // them. Offsets are taken from where the boss stands after the frame, as it moves during the
      // fight.
      const Explosion& e = blasts[blasts.size() - 4 + i];
      EXPECT_EQ(e.x - boss.x, c.blastOffsets[i][0]) << "blast " << i;
      EXPECT_EQ(e.y - boss.y, c.blastOffsets[i][1]) << "blast " << i;
      EXPECT_EQ(e.frame, 8) << "blast " << i;
      EXPECT_EQ(e.frameTicks, ticks[i]) << "blast " << i;
    }
  }
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(game.shownBoss, c.boss);
  EXPECT_EQ(game.bossTriggerCount, 0);
  // One pixel past the 416 set on arrival, so the scroll has left the position that started the
  // fight.
  EXPECT_EQ(game.bottomRowY, 417);
  EXPECT_EQ(boss.sprite, kIntactPicture[c.boss] + 2);

  // The wreck shows from the next frame and sinks straight down while the scroll goes on.
  const int wreckX = boss.x, wreckY = boss.y;
  ASSERT_TRUE(run.Frame());
  EXPECT_EQ(shownColour(), kWreck);
  ASSERT_TRUE(run.RunUntil([&] { return game.scrollRow == kBossRow[c.boss] + 1; }, 70));
  EXPECT_EQ(boss.x, wreckX);
  EXPECT_GT(boss.y, wreckY + 10);
  EXPECT_EQ(game.activeBoss, 0) << "the same row does not start the fight again";
}

// The blasts sit at the centre, half the centre offset to the left and right, and half below, with
// halves cut to whole pixels. For boss 1, 45 / 2 is 22, giving 23 and 67; for boss 3, 123 / 2 is
// 61 and 30 / 2 is 15, giving 62, 184 and 45.
INSTANTIATE_TEST_SUITE_P(
    BossesOneAndThree, WholeFight,
    ::testing::Values(FightCase{1, 50, 25, {{{45, 45}, {23, 45}, {67, 45}, {45, 67}}}, 495, "StartMusic 1"},
                      FightCase{3, 120, 60, {{{123, 30}, {62, 30}, {184, 30}, {123, 45}}}, 1345, "StartMusic 3"}),
                         PrintedName());

struct HitCase {
  int dx, dy;  // bullet position from the boss's corner
  bool hits;
};

void PrintTo(const HitCase& c, std::ostream* out) {
  *out << "dx" << c.dx << " dy" << c.dy << (c.hits ? " hits" : " misses");
}

class BossHitTest : public ::testing::TestWithParam<HitCase> {};

// The boss has a transparent window at 30..59 x 30..59 that bullets fly through.
TEST_P(BossHitTest, CountsOnlyBulletsOverOpaquePixels) {
  const HitCase c = GetParam();
  GameHarness run;
  // Set before loading, so that the magenta window in the picture counts as transparent.
  SetSpriteColorKey(-1, kMagenta);
  const auto bmp = MakeBmp(90, 98, [](int x, int y) {
    return (x >= 30 && x < 60 && y >= 30 && y < 60) ? kMagenta : kIntact;
  });
  LoadSpriteFromMemory(55, bmp.data(), bmp.size(), 0);
  LoadBlock(13, 6, 6, kBullet);
  Fight(1);
  game.bulletSlotCount = 10;
  game.bosses[1].x = 150;
  game.bosses[1].y = 250;  // below the firing window
  PlaceBullet(4, 150 + c.dx, 250 + c.dy);
  StepInPlace(20);
  EXPECT_EQ(game.bosses[1].hitPoints, c.hits ? 49 : 50);
  EXPECT_EQ(game.playerBullets[4].active, c.hits ? 0 : 1);
  EXPECT_EQ(game.score, c.hits ? 5 : 0);
}

// The bullet is 6 by 6. At 40, 40 it lies wholly inside the window and misses; at 27, 40 it covers
// columns 27 to 32 and touches opaque ones up to 29. At -6 it ends just left of the boss, at -5 it
// reaches column 0, and 84, 92 covers the last corner.
INSTANTIATE_TEST_SUITE_P(Edges, BossHitTest,
                         ::testing::Values(HitCase{10, 10, true}, HitCase{40, 40, false}, HitCase{27, 40, true},
                                           HitCase{-6, 10, false}, HitCase{-5, 10, true}, HitCase{84, 92, true},
                                           HitCase{84, 98, false}, HitCase{90, 10, false}),
                         PrintedName());

// Slot 0 never takes part; slot 1 hits, slot 2 destroys, slot 3 flies on untouched.
TEST(BossHits, BulletsAfterTheFatalOneFlyOn) {
  GameHarness run;
  LoadBossPictures(1);
  Fight(1);
  game.bulletSlotCount = 10;
  game.bosses[1].x = 150;
  game.bosses[1].y = 100;
  game.bosses[1].hitPoints = 2;
  // The bullets stand at x 170, 178, 186 and 194, all over the solid block, so only the slot order
  // and the two hit points decide which ones are used up.
  for (int slot = 0; slot <= 3; ++slot) PlaceBullet(slot, 170 + slot * 8, 130);
  StepInPlace(20);
  EXPECT_EQ(game.playerBullets[0].active, 1);
  EXPECT_EQ(game.playerBullets[1].active, 0);
  EXPECT_EQ(game.playerBullets[2].active, 0);
  EXPECT_EQ(game.playerBullets[3].active, 1);
  EXPECT_EQ(game.bosses[1].hitPoints, 0);
  EXPECT_EQ(game.score, 5 + 250);
}

// The bullet table has slots up to 10, whatever bulletSlotCount says: a bullet in a
// slot past it is never tested against the boss. The table is made larger here so
// that a walk past slot 10 would find a bullet over the boss instead of other memory.
TEST(BossHits, TheWalkStopsAtTheTablesLastSlot) {
  GameHarness run;
  LoadBossPictures(1);
  Fight(1);
  std::array<PlayerBullet, 16> wideTable{};
  // The game's own table is kept here and put back at the end, because wideTable dies with this
  // test. The checks in between are EXPECT, which carry on after a failure; an ASSERT would return
  // and leave the pointer dangling.
  PlayerBullet* const table = game.playerBullets;
  game.playerBullets = wideTable.data();
  game.bulletSlotCount = 15;
  game.bosses[1].x = 150;
  game.bosses[1].y = 250;  // below the firing window
  for (int slot = 11; slot <= 15; ++slot) wideTable[static_cast<std::size_t>(slot)] = {170, 280, 4, 1};
  StepInPlace(20);
  EXPECT_EQ(game.bosses[1].hitPoints, 50);
  EXPECT_EQ(game.score, 0);
  // The same bullet in slot 10 does hit, which proves that the misses above come from the slot
  // numbers and not from the position.
  wideTable[10] = {170, 280, 4, 1};
  StepInPlace(20);
  EXPECT_EQ(game.bosses[1].hitPoints, 49) << "slot 10 is still walked";
  game.playerBullets = table;
}

struct LastHitCase {
  int hitPointsBefore;
  int shotsFired;
};

void PrintTo(const LastHitCase& c, std::ostream* out) {
  *out << c.hitPointsBefore << " hit points";
}

class FireAfterHits : public ::testing::TestWithParam<LastHitCase> {};

TEST_P(FireAfterHits, TheFrameOfTheDestructionFiresNothing) {
  const LastHitCase c = GetParam();
  GameHarness run;
  LoadBossPictures(1);
  Fight(1);
  game.bulletSlotCount = 10;
  game.bosses[1].x = 150;
  game.bosses[1].y = 100;
  game.bosses[1].hitPoints = c.hitPointsBefore;
  PlaceBullet(1, 170, 130);
  // With a bound of 0 and the boss inside its window a living boss is sure to fire. One shot after
  // 2 hit points and none after 1 therefore shows that hits are settled before the fire.
  StepInPlace(0);
  EXPECT_EQ(ShotCount(), c.shotsFired);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, FireAfterHits, ::testing::Values(LastHitCase{2, 1}, LastHitCase{1, 0}),
                         PrintedName());

struct StageCase {
  int boss;
  int playerSpeed;
  int bulletSlots;
  int waveStart;  // -1: the old enemies stay
  const char* music;
};

void PrintTo(const StageCase& c, std::ostream* out) { *out << "boss" << c.boss; }

class StageChange : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageChange, DestroyingABossSetsUpTheNextStage) {
  const StageCase c = GetParam();
  GameHarness run;
  LoadBossPictures(c.boss);
  StartQuietGame(run);
  // An enemy no stored wave is expected to hold makes the old list recognisable, so a list that
  // was kept can be told from one that was replaced. It has to be inserted before oldEnemies is
  // taken.
  auto* marker = static_cast<Enemy*>(InsertListItem(game.enemies));
  marker->type = 99;
  marker->appearRow = 999;
  const auto oldEnemies = EnemiesOnList();
  // Differs from the speeds expected in the cases, 1 and 2, so a speed left untouched fails.
  game.playerSpeed = 7;
  Fight(c.boss);
  BossRecord& boss = game.bosses[c.boss];
  boss.x = 150;
  boss.y = 100;
  boss.hitPoints = 1;
  boss.sprite = kIntactPicture[c.boss] + 1;  // damaged, as a long fight leaves it
  game.bottomRowY = 416;
  PlaceBullet(1, 170, 120);
  const std::size_t mark = AudioMark();
  // The bound of 0 would make a surviving boss fire, which gives the empty shot list checked at
  // the end its meaning.
  StepInPlace(0);
  EXPECT_EQ(game.playerSpeed, c.playerSpeed);
  EXPECT_EQ(game.bulletSlotCount, c.bulletSlots);
  EXPECT_EQ(EnemiesOnList(), c.waveStart < 0 ? oldEnemies : StoredWave(c.waveStart));
  EXPECT_EQ(CountOf(AudioSince(mark), c.music), 1);
  EXPECT_EQ(game.score, 250 * c.boss);
  EXPECT_EQ(boss.sprite, kIntactPicture[c.boss] + 2);
  // Whatever way the boss was moving, the wreck is left to sink straight down.
  EXPECT_EQ(boss.dx, 0);
  EXPECT_EQ(boss.dy, 1);
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(game.bottomRowY, 417);
  EXPECT_EQ(ShotCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(ThreeBosses, StageChange,
                         ::testing::Values(StageCase{1, 1, 10, kEnemyWave2Start, "StartMusic 1"},
                                           StageCase{2, 2, 10, kEnemyWave3Start, "StartMusic 1"},
                                           StageCase{3, 1, 0, -1, "StartMusic 3"}), PrintedName());

TEST(StageChange, AfterTheLastBossTheGunsStaySilent) {
  GameHarness run;
  LoadBossPictures(3);
  StartQuietGame(run);
  Fight(3);
  game.bosses[3].x = 150;
  game.bosses[3].hitPoints = 1;
  PlaceBullet(1, 200, 170);
  StepInPlace(20);
  ASSERT_EQ(game.activeBoss, 0);
  // The last boss sets the bullet slot count to 0, so holding the fire key for 100 frames must
  // leave all ten firing slots empty.
  run.Hold(kKeySpace);
  run.Frames(100);
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(game.playerBullets[slot].active, 0) << "slot " << slot;
}

// The player is destroyed mid-fight: the boss keeps its damaged picture and sinks,
// taking no hits and firing nothing, while the scroll resumes.
TEST(BossFight, ThePlayersDestructionLetsTheBossSinkAway) {
  GameHarness run;
  LoadBossPictures(1);
  HideExplosions();
  StartQuietGame(run);
  ArriveAtBossRow(1);
  ASSERT_TRUE(run.RunUntil([] { return game.activeBoss == 1; }, 4));
  BossRecord& boss = game.bosses[1];
  boss.x = 270;  // in the firing window, and clear of the GAME OVER banner's columns
  boss.y = 100;
  // Below boss 1's damaged mark of 25, in keeping with the damaged picture set on the next line.
  boss.hitPoints = 20;
  boss.sprite = 56;
  // High enough to destroy the player on the next frame, which also ends the fight.
  game.damageX = 700;
  ASSERT_TRUE(run.Frame());
  ASSERT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.activeBoss, 0);
  EXPECT_EQ(boss.dy, 1);

  const int sinkFrom = boss.y;
  const int sinkX = boss.x;
  int previousY = boss.y;
  for (int frame = 0; frame < 120; ++frame) {
    EmptyList(game.enemyShots);
    game.bossFireRange = 0;  // a fire draw would be sure to match
    // A fresh bullet over the boss in each frame would cost it a hit point if hits were still
    // counted.
    PlaceBullet(1, boss.x + 40, boss.y + 50);
    ASSERT_TRUE(run.Frame());
    ASSERT_EQ(ShotCount(), 0) << "frame " << frame;
    ASSERT_EQ(boss.hitPoints, 20) << "frame " << frame;
    ASSERT_EQ(run.Pixel(boss.x + 80, boss.y + 10), kDamaged) << "frame " << frame;
    ASSERT_GE(boss.y, previousY);
    ASSERT_LE(boss.y, previousY + 1);
    previousY = boss.y;
  }
  EXPECT_EQ(boss.x, sinkX) << "no drift while sinking";
  // The boss sinks one pixel on every second frame, so 120 frames give 60.
  EXPECT_EQ(boss.y, sinkFrom + 60);
  EXPECT_EQ(game.scrollRow, 117) << "the scroll resumed";
}

struct GuardCase {
  int shownBoss;
  int y;
  bool steps;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << "boss" << c.shownBoss << " y" << c.y << (c.steps ? " steps" : " rests");
}

class BossGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(BossGuard, NothingHappensWithoutAShownBossOrOnceItHasSunk) {
  const GuardCase c = GetParam();
  GameHarness run;
  game.shownBoss = c.shownBoss;
  game.bosses[1].y = c.y;
  game.bosses[1].dy = 1;
  game.bossTick = 0;
  game.titlePhase = 1;  // the credits page, which leaves a shown boss in place
  EXPECT_EQ(BossShown(), c.steps);
  run.Frame();
  // The first frame only raises the tick; the second moves the boss and returns the tick to 0. A
  // boss at 499 still makes that move, while one at 500 is past the limit and its tick stays at 0.
  EXPECT_EQ(game.bossTick, c.steps ? 1 : 0);
  run.Frame();
  EXPECT_EQ(game.bosses[1].y, c.steps ? c.y + 1 : c.y);
  EXPECT_EQ(game.bossTick, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BossGuard,
                         ::testing::Values(GuardCase{0, 100, false}, GuardCase{1, 500, false},
                                           GuardCase{1, 499, true}, GuardCase{1, 100, true}),
                         PrintedName());

}  // namespace
