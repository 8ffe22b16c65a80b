// Whole frames of the real game, with its own pictures and level, compared pixel for
// pixel with the reference pictures in tests/golden/: the title pages, a moment of
// play, a boss fight, the GAME OVER page, the victory page and a flight over the
// mountains. A fixed seed and scripted keys make every frame repeatable;
// TALVENOR_UPDATE_GOLDEN=1 rewrites the references after an intended change of the
// art, the level or the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>

#include "tests/golden_compare.h"
#include "tests/harness.h"

namespace {

const std::filesystem::path kReferenceFolder = std::filesystem::path(__FILE__).parent_path() / "golden";

// The keys a scripted move holds, as a set of bits.
enum Key : unsigned { kFire = 1, kLeft = 2, kRight = 4, kUp = 8, kDown = 16 };

struct Move {
  int frames;
  unsigned keys;
};

// Holds each move's keys for its frames; every other key stays up. The credit line
// (F12) is never held: its text comes from the system's fonts, not from the game.
void Play(GameHarness& run, std::initializer_list<Move> script) {
  for (const Move& move : script) {
    headless::SetKeyDown(kKeySpace, (move.keys & kFire) != 0);
    headless::SetKeyDown(kKeyLeft, (move.keys & kLeft) != 0);
    headless::SetKeyDown(kKeyRight, (move.keys & kRight) != 0);
    headless::SetKeyDown(kKeyUp, (move.keys & kUp) != 0);
    headless::SetKeyDown(kKeyDown, (move.keys & kDown) != 0);
    ASSERT_EQ(run.Frames(move.frames), move.frames) << "the program ended";
  }
  headless::ReleaseAllKeys();
}

// A few bursts of fire while weaving across the lower field.
void WeaveAndFire(GameHarness& run) {
  Play(run, {{50, kFire | kLeft | kDown},
             {40, kFire},
             {90, kFire | kRight},
             {30, kUp},
             {80, kFire | kLeft | kUp},
             {60, kFire | kRight | kDown}});
}

void LogoPage(GameHarness& run) {
  run.Frames(200);
  ASSERT_EQ(game.titleMode, 1);
  ASSERT_EQ(game.titlePhase, 0);
}

void CreditsPage(GameHarness& run) {
  ASSERT_TRUE(run.RunUntil([] { return game.titlePhase == 1; }, 1100));
  run.Frames(150);
  ASSERT_EQ(game.titleMode, 1);
  ASSERT_EQ(game.titlePhase, 1);
}

// Holding fire in the end until the first aircraft of the wave is shot down.
void Playing(GameHarness& run) {
  run.Frames(40);
  run.StartGame();
  WeaveAndFire(run);
  Play(run, {{272, kFire}});
  ASSERT_EQ(game.titleMode, 0);
  ASSERT_GT(game.score, 0) << "the scripted fire hit nothing";
  ASSERT_GE(game.scrollRow, 5) << "the GET READY banner would still cover the field";
}

// Starts a game and takes the scroll straight to `row` instead of playing the rows
// before it; the first wave's enemies, which would all enter at once after such a
// jump, are taken away.
void StartGameAtRow(GameHarness& run, int row) {
  run.StartGame();
  run.Frames(10);
  EmptyList(game.enemies);
  EmptyList(game.enemyShots);
  game.scrollRow = row;
  game.bottomRowY = 416;
  game.scrollStep = 1;
}

// At the first boss row: the fight is the picture.
void BossFight(GameHarness& run) {
  StartGameAtRow(run, 116);
  // Under the boss, holding fire until it is near enough to take hits.
  Play(run, {{13, kRight}, {180, 0}, {70, kFire}, {40, kFire | kLeft}, {60, kFire | kRight}});
  ASSERT_EQ(game.activeBoss, 1);
  ASSERT_TRUE(run.RunUntil([] { return ListItemCount(game.enemyShots) >= 2; }, 600));
  ASSERT_EQ(game.titleMode, 0);
  ASSERT_EQ(game.activeBoss, 1) << "the boss fell before it fired";
}

// Damage is brought close to the gauge's end instead of being taken hit by hit; the
// last hit, which destroys the player, is left to the enemies.
void GameOverPage(GameHarness& run) {
  run.StartGame();
  WeaveAndFire(run);
  game.damageX = 615;
  ASSERT_TRUE(run.RunUntil([] { return game.titleMode == 1; }, 64 * 60));
  // Long enough for the player's explosions to be under way.
  run.Frames(24);
  ASSERT_EQ(game.titleMode, 1);
  ASSERT_EQ(game.titlePhase, 2);
}

// The state that the third boss's destruction leaves (all three bosses wrecked and
// sunk away, the guns silent, the score of a full game) is set directly, and the
// scroll is taken to the last row before the level's end; the final run's enemies are
// taken away so that the page and its explosions are the picture.
void VictoryPage(GameHarness& run) {
  run.StartGame();
  run.Frames(10);
  for (int boss = 1; boss <= 3; ++boss) {
    BossRecord& b = game.bosses[boss];
    b.hitPoints = 0;
    b.sprite += 2;
    b.y = 500;
  }
  game.activeBoss = 0;
  game.shownBoss = 3;
  game.bossTriggerCount = 0;
  game.bulletSlotCount = 0;
  game.playerSpeed = 1;
  game.score = 2730;
  EmptyList(game.enemies);
  EmptyList(game.enemyShots);
  game.scrollRow = 386;
  game.bottomRowY = 416;
  game.scrollStep = 1;
  Play(run, {{70, kRight | kUp}, {60, kLeft}});
  ASSERT_EQ(game.levelComplete, 1);
  ASSERT_TRUE(run.RunUntil([] { return ListItemCount(game.explosions) > 0; }, 1000));
  run.Frames(10);
  ASSERT_EQ(game.titleMode, 0);
  ASSERT_EQ(game.levelComplete, 1);
}

// Over the two ranges that flank the road before the second boss: the mountains
// are the picture.
void Mountains(GameHarness& run) {
  StartGameAtRow(run, 227);
  Play(run, {{40, kFire | kLeft}, {60, kUp}, {50, kFire | kRight}});
  ASSERT_EQ(game.titleMode, 0);
  ASSERT_EQ(game.activeBoss, 0);
  ASSERT_GE(game.scrollRow, 228);
}

struct Scene {
  const char* name;
  void (*reach)(GameHarness&);
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

class GoldenFrame : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenFrame, MatchesItsReference) {
  const Scene& scene = GetParam();
  golden::FailureFolder();  // fixed while the start folder is still current
  GameHarness run({.useAudio = 1, .hiScore = 1840, .seed = 20260421});
  ASSERT_FALSE(run.Ended());
  scene.reach(run);
  if (HasFatalFailure()) return;
  golden::ExpectMatchesReference(kReferenceFolder, scene.name, golden::CaptureBackBuffer());
}

INSTANTIATE_TEST_SUITE_P(Moments, GoldenFrame,
                         ::testing::Values(Scene{"logo_page", LogoPage}, Scene{"credits_page", CreditsPage},
                                           Scene{"playing", Playing}, Scene{"boss_fight", BossFight},
                                           Scene{"game_over", GameOverPage},
                                           Scene{"victory_page", VictoryPage}, Scene{"mountains", Mountains}),
                         [](const ::testing::TestParamInfo<Scene>& testInfo) {
                           return std::string(testInfo.param.name);
                         });

}  // namespace
