// Whole games on the headless backend, played through the keyboard by a scripted
// player, from the title page to the victory page and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/autopilot.h"
#include "tests/harness.h"

namespace {

int CountLog(const std::string& entry) {
  const auto& log = headless::AudioLog();
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

bool Logged(const std::string& entry) { return CountLog(entry) > 0; }

// The starts of a music piece, in a record of sound and music calls, that come while
// another piece still plays (started, and not stopped since). The platform plays the
// music on one stream, one piece at a time, which holds only while there are none.
// (A piece that ends by itself only makes this stricter.)
std::vector<std::string> StartsOverAnotherPiece(const std::vector<std::string>& record) {
  std::set<std::string> playing;
  std::vector<std::string> overlapping;
  for (std::size_t i = 0; i < record.size(); ++i) {
    const std::string& call = record[i];
    if (call.rfind("StartMusic ", 0) == 0) {
      const std::string piece = call.substr(11);
      for (const std::string& other : playing) {
        if (other != piece) overlapping.push_back("call " + std::to_string(i) + ": " + call +
                                                  " while piece " + other + " plays");
      }
      playing.insert(piece);
    } else if (call.rfind("StopMusic ", 0) == 0) {
      playing.erase(call.substr(10));
    }
  }
  return overlapping;
}

void AppendLog(std::vector<std::string>& record) {
  record.insert(record.end(), headless::AudioLog().begin(), headless::AudioLog().end());
}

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
  int bossesBeaten = 0, lastScore = 0, worstDamage = 490;
  bool sawStage[4] = {};
  // Nothing holds the damage back: the level leaves a way out of every moment, and
  // the scripted player finds it.
  const bool finished = run.RunUntil(
      [&] {
        pilot.Steer();
        worstDamage = std::max(worstDamage, game.damageX);
        EXPECT_EQ(game.titleMode, 0) << "destroyed at row " << game.scrollRow;
        EXPECT_GE(game.score, lastScore);
        lastScore = game.score;
        if (game.bulletSlotCount == 10 && game.playerSpeed == 1 && game.scrollRow < 116) sawStage[1] = true;
        if (game.scrollRow > 116 && game.scrollRow < 240) sawStage[2] = true;
        if (game.playerSpeed == 2) sawStage[3] = true;
        bossesBeaten = (game.bosses[1].hitPoints == 0) + (game.bosses[2].hitPoints == 0) +
                       (game.bosses[3].hitPoints == 0);
        return game.levelComplete == 1 || game.titleMode == 1;
      },
      400 * 64 * 4);
  ASSERT_TRUE(finished) << "stuck at row " << game.scrollRow << " boss " << game.activeBoss;
  ASSERT_EQ(game.levelComplete, 1) << "destroyed at row " << game.scrollRow;
  EXPECT_EQ(bossesBeaten, 3);
  EXPECT_TRUE(sawStage[1] && sawStage[2] && sawStage[3]);
  EXPECT_EQ(game.bulletSlotCount, 0);
  EXPECT_EQ(game.playerSpeed, 1);
  EXPECT_EQ(CountLog("StartSound 5 0"), 3);  // three boss explosions
  EXPECT_EQ(CountLog("StartMusic 3"), 1);    // the victory tune after boss 3
  EXPECT_GE(game.score, 250 + 500 + 750 + 49 * 5 + 79 * 5 + 119 * 5);
  EXPECT_EQ(game.hiScore, game.score);
  std::printf("play-through: score %d, worst damage %d of 625\n", game.score, worstDamage);

  // The victory page stays until S; S goes back to the title sequence.
  run.Frames(200);
  EXPECT_EQ(game.levelComplete, 1);
  pilot.ReleaseAll();
  std::vector<std::string> record;
  AppendLog(record);
  headless::ClearAudioLog();
  run.Tap(kKeyS);
  EXPECT_EQ(game.titleMode, 1);
  EXPECT_EQ(game.levelComplete, 0);
  EXPECT_EQ(game.scrollRow, 5);
  EXPECT_TRUE(Logged("StopMusic 1"));
  EXPECT_TRUE(Logged("StopMusic 3"));
  EXPECT_TRUE(Logged("HaltSound 6"));
  const int hiScore = game.hiScore;

  // Every start of a piece in the whole game, and in the next one started from the
  // title, finds the other piece stopped.
  AppendLog(record);
  headless::ClearAudioLog();
  run.StartGame();
  run.Frames(60);
  AppendLog(record);
  EXPECT_EQ(std::count(record.begin(), record.end(), "StartMusic 1"), 4);  // 2 games, 2 bosses
  EXPECT_EQ(std::count(record.begin(), record.end(), "StartMusic 3"), 1);
  EXPECT_EQ(StartsOverAnotherPiece(record), std::vector<std::string>{});

  // Escape then keeps the high score in the settings file.
  run.Tap(kKeyEscape);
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
  // A new game from there starts the stage tune with no other piece playing.
  run.StartGame();
  EXPECT_EQ(CountLog("StartMusic 1"), 2);
  EXPECT_EQ(StartsOverAnotherPiece(headless::AudioLog()), std::vector<std::string>{});
}

// With audio off, nothing of a whole run makes a sound or music call, from the start
// on: the title pages, firing, hits, a ram, the three boss fights and their
// destructions, the victory page, and a second game that ends in the player's
// destruction and the GAME OVER page.
TEST(PlayThrough, WithAudioOffNothingCallsSoundOrMusic) {
  GameHarness run({.useAudio = 0, .seed = 7});
  run.Frames(40);
  run.StartGame();
  Autopilot pilot;
  bool rammed = false;
  const bool finished = run.RunUntil(
      [&] {
        pilot.Steer();
        if (game.damageX > 550) game.damageX = 550;
        if (game.scrollRow == 20 && !rammed) {
          // An aircraft dropped onto the helicopter: a ram in the next frame.
          auto* e = static_cast<Enemy*>(InsertListItem(game.enemies));
          *e = Enemy{game.playerX, game.playerY, 0, 0, 20, 1, 0, 0, 1};
        }
        rammed = rammed || game.collisionDamage > 0;
        return game.levelComplete == 1;
      },
      400 * 64 * 4);
  ASSERT_TRUE(finished) << "stuck at row " << game.scrollRow;
  EXPECT_TRUE(rammed);
  EXPECT_EQ(game.bosses[1].hitPoints + game.bosses[2].hitPoints + game.bosses[3].hitPoints, 0);
  EXPECT_GT(game.score, 250 + 500 + 750);
  run.Frames(100);
  pilot.ReleaseAll();
  run.Tap(kKeyS);  // the victory page back to the title
  ASSERT_EQ(game.titleMode, 1);
  run.Frames(10);
  run.StartGame();
  game.damageX = 620;
  ASSERT_TRUE(run.RunUntil([] { return game.titleMode == 1; }, 64 * 120)) << "never destroyed";
  run.Frames(20);
  EXPECT_EQ(game.titlePhase, 2) << "the GAME OVER page";
  EXPECT_EQ(headless::AudioLog(), std::vector<std::string>{});
}
