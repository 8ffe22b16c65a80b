// A long run of the real game: title demo, games won and lost, over and over. The
// lists must stay bounded and the memory flat. TALVENOR_SOAK_FRAMES sets the length
// (the default keeps the ordinary test run short; the sanitizer soak runs a million).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/autopilot.h"
#include "tests/harness.h"

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

long SoakFrames() {
  const char* text = std::getenv("TALVENOR_SOAK_FRAMES");
  return text ? std::atol(text) : 60000;
}

}  // namespace

TEST(Soak, ListsStayBoundedAndMemoryFlat) {
  GameHarness run({.seed = 2024});
  Autopilot pilot;
  const long frames = SoakFrames();
  long frame = 0, games = 0, victories = 0, losses = 0;
  int maxExplosions = 0, maxShots = 0, maxEnemies = 0;
  long settledRss = 0;
  int phase = 0;  // 0 title, 1 playing, 2 playing carelessly (to be destroyed)
  while (frame < frames) {
    if (game.titleMode == 1 && game.levelComplete == 0) {
      pilot.ReleaseAll();
      // Let the demo run a while, then start a game; every third game is thrown away.
      if (frame % 3000 == 2999) {
        run.Tap(kKeyS);
        frame += 2;
        ++games;
        phase = (games % 3 == 0) ? 2 : 1;
        continue;
      }
    } else if (game.levelComplete == 1 && game.titleMode == 0) {
      ++victories;
      pilot.ReleaseAll();
      run.Frames(120);
      run.Tap(kKeyS);
      frame += 122;
      continue;
    } else if (phase == 1) {
      pilot.Steer();
      if (game.damageX > 600) game.damageX = 600;  // the long games must reach the end
    } else {
      pilot.ReleaseAll();
      headless::SetKeyDown(kKeySpace, true);
    }
    const int wasTitle = game.titleMode;
    ASSERT_TRUE(run.Frame()) << "ended at frame " << frame;
    if (wasTitle == 0 && game.titleMode == 1) ++losses;
    ++frame;
    // The headless backend keeps every sound call for the tests to read; a soak
    // would otherwise measure that record growing.
    if (frame % 10000 == 0) headless::ClearAudioLog();
    maxExplosions = std::max(maxExplosions, ListItemCount(game.explosions));
    maxShots = std::max(maxShots, ListItemCount(game.enemyShots));
    maxEnemies = std::max(maxEnemies, ListItemCount(game.enemies));
    if (frame == frames / 4) settledRss = ResidentKilobytes();
  }
  const long endRss = ResidentKilobytes();
  std::printf("soak: %ld frames, %ld games (%ld won, %ld lost), max lists: %d explosions, "
              "%d shots, %d enemies; resident %ld kB -> %ld kB\n",
              frames, games, victories, losses, maxExplosions, maxShots, maxEnemies, settledRss,
              endRss);
  EXPECT_LE(maxEnemies, 139);
  EXPECT_LT(maxExplosions, 200);
  EXPECT_LT(maxShots, 400);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory in its quarantine, so the resident size says
  // nothing here; its leak check at exit does the job instead.
#else
  EXPECT_LT(endRss - settledRss, 2048) << "memory grew during the run";
#endif
}
