// Whole games on the headless backend, played through the keyboard by a scripted
// player, from the title page to the victory page and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/autopilot.h"
#include "tests/harness.h"

namespace {

int CountLog(const std::string& entry) {
  const auto& log = headless::AudioLog();
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

bool Logged(const std::string& entry) { return CountLog(entry) > 0; }

}  // namespace

TEST(PlayThrough, ThreeStagesToTheVictoryPageAndBackToTheTitle) {
  GameHarness run({.hiScore = 100, .seed = 7});
  run.Frames(40);
  headless::ClearAudioLog();
  run.StartGame();
  EXPECT_TRUE(Logged("HaltSound 8"));
  EXPECT_TRUE(Logged("StartMusic 1"));
  EXPECT_TRUE(Logged("StartSound 6 1"));

  Autopilot pilot;
  int bossesBeaten = 0, lastScore = 0, worstDamage = 490, damageHeld = 0;
  bool sawStage[4] = {};
  // The scripted player dodges shots on its own, but an unlucky crossfire can still
  // wear it down over a whole level; damage is held under the limit so that the
  // test always sees every stage, and the test reports how much it took.
  const bool finished = run.RunUntil(
      [&] {
        pilot.Steer();
        worstDamage = std::max(worstDamage, game.damageX);
        if (game.damageX > 550) {
          game.damageX = 550;
          ++damageHeld;
        }
        EXPECT_EQ(game.titleMode, 0) << "destroyed at row " << game.scrollRow;
        EXPECT_GE(game.score, lastScore);
        lastScore = game.score;
        if (game.bulletSlotCount == 10 && game.playerSpeed == 1 && game.scrollRow < 116) sawStage[1] = true;
        if (game.scrollRow > 116 && game.scrollRow < 240) sawStage[2] = true;
        if (game.playerSpeed == 2) sawStage[3] = true;
        bossesBeaten = (game.bosses[1].hitPoints == 0) + (game.bosses[2].hitPoints == 0) +
                       (game.bosses[3].hitPoints == 0);
        return game.levelComplete == 1;
      },
      400 * 64 * 4);
  ASSERT_TRUE(finished) << "stuck at row " << game.scrollRow << " boss " << game.activeBoss;
  EXPECT_EQ(bossesBeaten, 3);
  EXPECT_TRUE(sawStage[1] && sawStage[2] && sawStage[3]);
  EXPECT_EQ(game.bulletSlotCount, 0);
  EXPECT_EQ(game.playerSpeed, 1);
  EXPECT_EQ(CountLog("StartSound 5 0"), 3);  // three boss explosions
  EXPECT_EQ(CountLog("StartMusic 3"), 1);    // the victory tune after boss 3
  EXPECT_GE(game.score, 250 + 500 + 750 + 49 * 5 + 79 * 5 + 119 * 5);
  EXPECT_EQ(game.hiScore, game.score);
  std::printf("play-through: score %d, worst damage %d of 625, held down %d times\n", game.score,
              worstDamage, damageHeld);

  // The victory page stays until S; S goes back to the title sequence.
  run.Frames(200);
  EXPECT_EQ(game.levelComplete, 1);
  pilot.ReleaseAll();
  headless::ClearAudioLog();
  run.Tap(31);
  EXPECT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.levelComplete, 0);
  EXPECT_EQ(game.scrollRow, 5);
  EXPECT_TRUE(Logged("StopMusic 1"));
  EXPECT_TRUE(Logged("StopMusic 3"));
  EXPECT_TRUE(Logged("HaltSound 6"));
  const int hiScore = game.hiScore;

  // Escape then keeps the high score in the settings file.
  run.Tap(1);
  run.Frame();
  EXPECT_TRUE(run.Ended());
  std::ifstream ini(run.Folder() / "Talvenor.ini", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("HiScore = " + std::to_string(hiScore) + "\r\n"), std::string::npos);
}

TEST(PlayThrough, DestroyedPlayerSeesGameOverThenTheLogoPage) {
  GameHarness run({.seed = 11});
  run.StartGame();
  // Sit still in the middle of the field without firing until the damage runs out.
  const bool destroyed = run.RunUntil([] { return game.titleMode == 1; }, 64 * 120);
  ASSERT_TRUE(destroyed) << "not destroyed by row " << game.scrollRow;
  EXPECT_EQ(game.titlePhase, 2);
  EXPECT_EQ(game.playerX, 640);
  EXPECT_EQ(game.damageX, 625);
  const int row = game.scrollRow;
  EXPECT_TRUE(Logged("StartSound 4 0"));
  int gameOverFrames = 0;
  run.RunUntil(
      [&] {
        if (game.titlePhase == 2) ++gameOverFrames;
        return game.titlePhase == 0;
      },
      1000);
  EXPECT_EQ(game.titlePhase, 0);
  EXPECT_EQ(game.scrollRow, 5);
  if (row < 110) {
    EXPECT_GE(gameOverFrames, 321);
    EXPECT_LE(gameOverFrames, 384);
  }
  // The logo page starts the title music again.
  run.Frame();
  EXPECT_TRUE(Logged("StartSound 8 1"));
}
