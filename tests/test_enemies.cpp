#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "tests/play_field.h"

namespace {

// The player parked out of reach, so that no aircraft rams it unless a test wants it.
class Enemies : public PlayField {
 protected:
  void SetUp() override {
    PlayField::SetUp();
    Park();
  }
  static void Park() {
    game.playerX = 640;
    game.playerY = 480;
  }
  // One enemy step over a black screen, as a scroll frame or not.
  static void Step(bool scrollFrame) {
    game.scrollTick = scrollFrame ? 2 : 1;
    FillBackBuffer(0);
    UpdateEnemies();
  }
  static Enemy Only() {
    const auto list = ListRecords<Enemy>(game.enemies);
    EXPECT_EQ(list.size(), 1u);
    return list.empty() ? Enemy{} : list[0];
  }
};

std::vector<int> Fields(const Enemy& e) {
  return {e.x, e.y, e.dx, e.dy, e.type, e.hitPoints, e.shots, e.appearRow, e.active};
}

std::vector<int> FieldsAt(int index) {
  return std::vector<int>(LevelData + index, LevelData + index + 9);
}

// The end of the level data holds, by its format, the last two records of wave 3
// and the terminator; the last record's values are fixed by the level's design.
constexpr int kLastRecord = kLevelDataSize - 20;
const std::vector<int> kLastEnemy = {120, -64, 0, 2, 20, 2, 3, 365, 1};

TEST_F(Enemies, AWaveIsReadUpToItsTerminatorReplacingTheList) {
  ASSERT_EQ(LevelData[kLastRecord - 10], 0) << "the last two records of wave 3 and its end";
  ASSERT_EQ(LevelData[kLastRecord], 0);
  ASSERT_EQ(LevelData[kLastRecord + 10], 9);
  struct Case {
    const char* what;
    int start;
    std::vector<std::vector<int>> want;
  };
  const Case cases[] = {
      {"two records and the terminator", kLastRecord - 10, {FieldsAt(kLastRecord - 9), kLastEnemy}},
      {"a wave that starts with its terminator", kLastRecord + 10, {}},
      // The `active` value of the record before, 1, read where a record type belongs.
      {"a stray first value", kLastRecord - 1, {kLastEnemy}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppendEnemy(MakeEnemy(14, 1, 2));
    game.dataReadPointer = c.start;
    ReadEnemyWave();
    std::vector<std::vector<int>> read;
    for (const Enemy& e : ListRecords<Enemy>(game.enemies)) read.push_back(Fields(e));
    EXPECT_EQ(read, c.want);
    EXPECT_EQ(game.waveMarker, 9);
    EXPECT_EQ(game.dataReadPointer, kLastRecord + 11) << "the terminator's zeros are not read";
  }
}

// The boss table's last value (boss 3's picture, 70) lies just before wave 1: read
// from there, it is passed over and the wave comes out as from its own start.
TEST_F(Enemies, AStrayValueBeforeAWaveIsPassedOverAlone) {
  ASSERT_EQ(LevelData[kEnemyWave1Start - 1], 70);
  game.dataReadPointer = kEnemyWave1Start;
  ReadEnemyWave();
  std::vector<std::vector<int>> fromStart;
  for (const Enemy& e : ListRecords<Enemy>(game.enemies)) fromStart.push_back(Fields(e));
  const int end = game.dataReadPointer;

  game.dataReadPointer = kEnemyWave1Start - 1;
  ReadEnemyWave();
  std::vector<std::vector<int>> fromStray;
  for (const Enemy& e : ListRecords<Enemy>(game.enemies)) fromStray.push_back(Fields(e));
  EXPECT_EQ(fromStray, fromStart);
  EXPECT_EQ(game.dataReadPointer, end);
}

TEST_F(Enemies, AnEnemyTakesPartOnceTheScrollHasPassedItsRow) {
  struct Case {
    int appearRow, active;
    bool takesPart;
  };
  game.scrollRow = 10;
  for (const Case c :
       {Case{10, 1, false}, Case{9, 1, true}, Case{9, 0, false}, Case{9, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "appearRow " << c.appearRow << ", active " << c.active);
    EmptyList(game.enemies);
    AppendEnemy(Enemy{100, 100, 1, 0, 26, 1, 0, c.appearRow, c.active});
    Step(true);
    const Enemy e = Only();
    EXPECT_EQ(e.x, c.takesPart ? 101 : 100);
    EXPECT_EQ(e.y, c.takesPart ? 101 : 100);
    EXPECT_EQ(Pixel(110, 110) == PictureColour(26 + game.enemyAnimFrame), c.takesPart);
  }
}

// Aircraft move in every frame, ships and tanks only when the terrain scrolls; all
// drift one pixel down in a scroll frame.
TEST_F(Enemies, AircraftMoveEveryFrameAndSurfaceUnitsOnlyWithTheScroll) {
  struct Case {
    int type, dx, dy;
    bool scrollFrame;
    int wantDx, wantDy;
  };
  const Case cases[] = {
      {23, 1, 1, false, 1, 1}, {23, 1, 1, true, 1, 2}, {31, 1, 0, false, 0, 0},
      {31, 1, 0, true, 1, 1},  {35, 1, 1, true, 1, 2}, {30, 0, 0, true, 0, 1},
      // the edge between the ranges: 26 is the last aircraft, 27 the first surface unit
      {26, 1, 1, false, 1, 1}, {27, 1, 1, false, 0, 0}, {27, 1, 1, true, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << (c.scrollFrame ? " in a scroll frame" : ""));
    EmptyList(game.enemies);
    AppendEnemy(MakeEnemy(c.type, 200, 200, c.dx, c.dy));
    Step(c.scrollFrame);
    const Enemy e = Only();
    EXPECT_EQ(e.x, 200 + c.wantDx);
    EXPECT_EQ(e.y, 200 + c.wantDy);
    EXPECT_EQ(PictureWithColour(Pixel(e.x + 5, e.y + 5)),
              c.type < 27 ? c.type + game.enemyAnimFrame : c.type);
  }
}

// The drift comes before the bottom test; an enemy still in after it is handled in
// full and may move on below 448 before it is drawn.
TEST_F(Enemies, TheBottomExitIsTestedAfterTheDrift) {
  struct Case {
    int type, dy, y;
    bool scrollFrame;
    int wantY, wantActive;
    bool drawn;
  };
  const Case cases[] = {
      {20, 2, 447, true, 450, 1, true},  {20, 2, 448, true, 449, 0, false},
      {20, 2, 448, false, 450, 1, true}, {30, 1, 448, false, 448, 1, true},
      {30, 1, 446, true, 448, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at y " << c.y);
    EmptyList(game.enemies);
    AppendEnemy(MakeEnemy(c.type, 100, c.y, 0, c.dy));
    Step(c.scrollFrame);
    const Enemy e = Only();
    EXPECT_EQ(e.y, c.wantY);
    EXPECT_EQ(e.active, c.wantActive);
    EXPECT_EQ(Pixel(105, c.wantY + 5) != 0, c.drawn);
  }
}

// Finished at a side, an enemy still moves, is drawn and takes its hits in that
// frame; types without a side exit go on however far they travel.
TEST_F(Enemies, TheSideExitsAndWhatStillHappensInThatFrame) {
  struct Case {
    int type, x, dx;
    int wantActive;
  };
  const Case cases[] = {
      {26, 449, 1, 0},  {26, 448, 1, 1},  {23, 449, 1, 0},  {31, 449, 1, 0}, {14, -33, -1, 0},
      {14, -32, -1, 1}, {17, -33, -1, 0}, {29, -33, -1, 0}, {20, 449, 1, 1}, {32, -200, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " at x " << c.x);
    EmptyList(game.enemies);
    game.score = 0;
    AppendEnemy(MakeEnemy(c.type, c.x, 200, c.dx, 0, 2));
    const int x = c.x + c.dx;
    game.playerBullets[1] = PlayerBullet{x + 10, 211, 4, 1};
    Step(true);
    const Enemy e = Only();
    EXPECT_EQ(e.active, c.wantActive);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.y, 201);
    EXPECT_EQ(e.hitPoints, 1);
    EXPECT_EQ(game.score, 5);
    if (c.type < 32) {
      const int body = c.type < 27 ? c.type + game.enemyAnimFrame : c.type;
      EXPECT_EQ(PictureWithColour(Pixel(x + 60, 205)), body);
    }
  }
}

struct ProbeSeed {
  std::uint64_t seed;
  int second;  // the second draw after seeding
};

// A seed whose first two draws differ, so that a draw after the enemy step tells
// whether the step made one.
ProbeSeed SeedForProbing(int bound) {
  for (std::uint64_t seed = 1;; ++seed) {
    core::SeedRandom(seed);
    const int first = RandomInclusive(bound);
    const int second = RandomInclusive(bound);
    if (first != second) return {seed, second};
  }
}

std::uint64_t SeedDrawingFirst(int bound, int value) {
  for (std::uint64_t seed = 1;; ++seed) {
    core::SeedRandom(seed);
    if (RandomInclusive(bound) == value) return seed;
  }
}

// Only inside 33..415 on each axis, after this frame's move, does an enemy make its
// fire draw, and it makes it though it has no shots left.
TEST_F(Enemies, TheFireDrawIsMadeOnlyInsideTheFiringSquare) {
  struct Case {
    int type, x, y, dx;
    bool draws;
  };
  const Case cases[] = {
      {30, 32, 200, 0, false},  {30, 33, 200, 0, true},   {30, 415, 200, 0, true},
      {30, 416, 200, 0, false}, {30, 200, 32, 0, false},  {30, 200, 33, 0, true},
      {30, 200, 415, 0, true},  {30, 200, 416, 0, false}, {26, 31, 200, 2, true},
      {26, 415, 200, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.x << "," << c.y);
    const int bound = c.type < 27 ? 100 : 180;
    const ProbeSeed probe = SeedForProbing(bound);
    EmptyList(game.enemies);
    AppendEnemy(MakeEnemy(c.type, c.x, c.y, c.dx, 0, 1, 0));
    core::SeedRandom(probe.seed);
    Step(false);
    EXPECT_EQ(RandomInclusive(bound) == probe.second, c.draws);
    EXPECT_EQ(game.enemyFireRange, bound);
    EXPECT_EQ(ListItemCount(game.enemyShots), 0);
  }
}

struct PairCase {
  const char* what;
  int type, dx, dy, shots, playerY;
  std::vector<std::vector<int>> want;  // x, y, dx, dy, kind of each shot
};

// A draw of exactly 80 fires a pair from the gun, both climbing when the player is
// above the enemy and both falling otherwise.
TEST_F(Enemies, AFiringDrawSendsAPairTowardsThePlayersSide) {
  const PairCase cases[] = {
      {"a diving aircraft, player below",
       23,
       1,
       1,
       2,
       400,
       {{232, 232, 0, 3, 1}, {232, 232, 2, 3, 1}}},
      {"a diving aircraft, player above",
       23,
       1,
       1,
       2,
       150,
       {{232, 232, 0, -2, 1}, {232, 232, -2, -2, 1}}},
      {"a still ship, player level", 30, 0, 0, 4, 200, {{232, 232, -1, 2, 0}, {232, 232, 1, 2, 0}}},
      {"a still ship, player above",
       30,
       0,
       0,
       4,
       199,
       {{232, 232, 1, -1, 0}, {232, 232, -1, -1, 0}}},
      {"a tank fires from its middle",
       34,
       0,
       0,
       4,
       400,
       {{216, 216, -1, 2, 0}, {216, 216, 1, 2, 0}}},
      {"no shots left", 30, 0, 0, 0, 400, {}},
      // The edges of the type ranges: 26 is the last aircraft (bound 100, climbing
      // shots of kind 1), 27 the first surface unit (bound 180, kind 0); 31 the last
      // type that fires from 32 pixels in, 32 the first from 16.
      {"the last aircraft type", 26, 0, 0, 1, 400, {{232, 232, -1, 2, 1}, {232, 232, 1, 2, 1}}},
      {"the first surface type", 27, 0, 0, 1, 400, {{232, 232, -1, 2, 0}, {232, 232, 1, 2, 0}}},
      {"the last 64-pixel ship", 31, 0, 0, 1, 400, {{232, 232, -1, 2, 0}, {232, 232, 1, 2, 0}}},
      {"the first 32-pixel tank", 32, 0, 0, 1, 400, {{216, 216, -1, 2, 0}, {216, 216, 1, 2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool aircraft = c.type < 27;
    EmptyList(game.enemies);
    EmptyList(game.enemyShots);
    headless::ClearAudioLog();
    game.playerY = c.playerY;
    // Aircraft move before they fire: this one reaches (200, 200).
    AppendEnemy(
        MakeEnemy(c.type, 200 - c.dx * aircraft, 200 - c.dy * aircraft, c.dx, c.dy, 1, c.shots));
    core::SeedRandom(SeedDrawingFirst(aircraft ? 100 : 180, 80));
    Step(false);
    std::vector<std::vector<int>> shots;
    for (const EnemyShot& s : ListRecords<EnemyShot>(game.enemyShots))
      shots.push_back({s.x, s.y, s.dx, s.dy, s.kind});
    EXPECT_EQ(shots, c.want);
    EXPECT_EQ(Only().shots, c.want.empty() ? c.shots : c.shots - 1);
    EXPECT_EQ(SoundsStarted(), c.want.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{"StartSound 3 0"});
  }
  Park();
}

struct HitCase {
  const char* what;
  int type, hitPoints, slotCount;
  std::vector<std::pair<int, int>> bullets;  // offsets from the enemy's corner
  int wantHitPoints, wantScore, wantActive;
  std::vector<std::string> wantSounds;
  std::vector<std::pair<int, int>> wantExplosions;  // frames, ticks
  int wantBulletsLeft;
};

TEST_F(Enemies, BulletHitsScoreAndTheLastHitPointDestroys) {
  const HitCase cases[] = {
      {"one hit on a one-hit aircraft",
       20,
       1,
       10,
       {{10, 10}},
       0,
       5,
       0,
       {"StartSound 0 0"},
       {{8, 4}},
       0},
      {"two bullets on a one-hit aircraft",
       20,
       1,
       10,
       {{10, 10}, {30, 30}},
       -1,
       10,
       0,
       {"StartSound 0 0", "StartSound 0 0", "StartSound 2 0"},
       {{8, 4}, {4, 1}},
       0},
      {"a hit that leaves hit points",
       29,
       3,
       10,
       {{10, 10}},
       2,
       5,
       1,
       {"StartSound 0 0", "StartSound 2 0"},
       {{4, 1}},
       0},
      {"two hits on a two-hit ship",
       29,
       2,
       10,
       {{10, 10}, {20, 20}},
       0,
       10,
       0,
       {"StartSound 0 0", "StartSound 2 0", "StartSound 0 0"},
       {{4, 1}, {8, 4}},
       0},
      {"a bullet touching the edge", 20, 1, 10, {{64, 10}}, 1, 0, 1, {}, {}, 1},
      {"a tank is tested by its own small picture",
       32,
       3,
       10,
       {{40, 10}, {26, 26}},
       2,
       5,
       1,
       {"StartSound 0 0", "StartSound 2 0"},
       {{4, 1}},
       1},
      {"no slots after the third boss", 20, 1, 0, {{10, 10}}, 1, 0, 1, {}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quiet();
    Park();
    game.bulletSlotCount = c.slotCount;
    AppendEnemy(MakeEnemy(c.type, 200, 200, 0, 0, c.hitPoints));
    int slot = 0;
    for (const auto& [ox, oy] : c.bullets)
      game.playerBullets[++slot] = PlayerBullet{200 + ox, 200 + oy, 4, 1};
    Step(false);
    const Enemy e = Only();
    EXPECT_EQ(e.hitPoints, c.wantHitPoints);
    EXPECT_EQ(e.active, c.wantActive);
    EXPECT_EQ(game.score, c.wantScore);
    EXPECT_EQ(SoundsStarted(), c.wantSounds);
    std::vector<std::pair<int, int>> explosions;
    for (const Explosion& x : ListRecords<Explosion>(game.explosions)) {
      EXPECT_EQ(x.x, 200);
      EXPECT_EQ(x.y, 200);
      explosions.emplace_back(x.frame, x.frameTicks);
    }
    EXPECT_EQ(explosions, c.wantExplosions);
    int left = 0;
    for (int s = 1; s <= 10; ++s) left += game.playerBullets[s].active;
    EXPECT_EQ(left, c.wantBulletsLeft);
  }
}

// Two aircraft ram in one frame; the first is also hit by a bullet after its ram.
// A ship under the player does nothing to it.
TEST_F(Enemies, RamsCountTogetherAndARammerCanStillBeHit) {
  game.playerX = 200;
  game.playerY = 300;
  AppendEnemy(MakeEnemy(20, 170, 280));
  AppendEnemy(MakeEnemy(29, 200, 300));
  AppendEnemy(MakeEnemy(26, 230, 320));
  game.playerBullets[1] = PlayerBullet{175, 285, 4, 1};
  Step(false);

  EXPECT_EQ(game.collisionDamage, 40);
  const auto enemies = ListRecords<Enemy>(game.enemies);
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[0].active, 0);
  EXPECT_EQ(enemies[1].active, 1);
  EXPECT_EQ(enemies[2].active, 0);
  EXPECT_EQ(game.score, 5);
  std::vector<std::vector<int>> explosions;
  for (const Explosion& x : ListRecords<Explosion>(game.explosions))
    explosions.push_back({x.x, x.y, x.frame, x.frameTicks});
  EXPECT_EQ(explosions, (std::vector<std::vector<int>>{{170, 280, 8, 4},
                                                       {200, 300, 4, 1},
                                                       {170, 280, 8, 4},
                                                       {230, 320, 8, 4},
                                                       {200, 300, 4, 1}}));
  EXPECT_EQ(SoundsStarted(),
            (std::vector<std::string>{"StartSound 0 0", "StartSound 0 0", "StartSound 0 0"}));

  // The next step starts from no ram damage: finished rammers are skipped.
  Step(false);
  EXPECT_EQ(game.collisionDamage, 0);
  Park();
}

TEST_F(Enemies, AircraftShowTheirFrameOverAShadowOfTheirOwn) {
  const std::uint32_t ground = PackRgb(90, 180, 240);
  for (const int hardware : {1, 0}) {
    for (const int frame : {1, 2}) {
      SCOPED_TRACE(testing::Message()
                   << (hardware ? "hardware" : "keyed") << " shadows, frame " << frame);
      EmptyList(game.enemies);
      game.useHardwareShadows = hardware;
      game.enemyAnimFrame = frame;
      AppendEnemy(MakeEnemy(20, 100, 100));
      game.scrollTick = 1;
      FillBackBuffer(ground);
      UpdateEnemies();
      EXPECT_EQ(PictureWithColour(Pixel(150, 155)), 20 + frame) << "the body covers its shadow";
      const std::uint32_t shade = Pixel(168, 175);
      if (hardware) {
        EXPECT_NEAR(static_cast<int>(shade & 0xFF), 90 * 155 / 255, 1);
        EXPECT_NEAR(static_cast<int>((shade >> 8) & 0xFF), 180 * 155 / 255, 1);
      } else {
        EXPECT_EQ(shade, 0u);
      }
      EXPECT_EQ(Pixel(175, 175), ground) << "right of the shadow";
    }
  }
}

TEST_F(Enemies, ThePropellerFrameFlipsEverySecondFrame) {
  game.enemyAnimFrame = 1;
  game.enemyAnimTimer = 0;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    TickEnemyAnimation();
    frames.push_back(game.enemyAnimFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 2, 1, 1, 2}));
}

}  // namespace
