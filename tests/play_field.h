// A game started headless and put into a quiet playing state: no enemies, shots,
// explosions or bullets, no boss, the player fresh at a known place, and every
// picture of the player, the enemies, the shots and the explosions replaced by a
// solid block of its own colour, so that collisions are exact rectangles and the
// colour of a pixel tells which picture was drawn there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/bmp_fixture.h"
#include "tests/harness.h"

// The colour of picture n (1..47): distinct for each, never black or the key.
constexpr std::uint32_t PictureColour(int n) { return PackRgb(4 * n + 20, 250 - 3 * n, 60 + n); }

// The picture whose colour a pixel shows, or 0 for none of them.
inline int PictureWithColour(std::uint32_t pixel) {
  for (int n = 1; n <= 47; ++n) {
    if (pixel == PictureColour(n)) return n;
  }
  return 0;
}

// Walks a list to its end, as the game's walks do, and copies its records.
template <class Record>
std::vector<Record> ListRecords(LinkedList* list) {
  std::vector<Record> records;
  RewindList(list);
  while (auto* r = static_cast<Record*>(AdvanceList(list))) records.push_back(*r);
  return records;
}

inline void AppendEnemy(const Enemy& e) { *static_cast<Enemy*>(InsertListItem(game.enemies)) = e; }
inline void AppendShot(const EnemyShot& s) {
  *static_cast<EnemyShot*>(InsertListItem(game.enemyShots)) = s;
}

// An enemy that takes part at once (scrollRow is 50 on the field).
inline Enemy MakeEnemy(int type, int x, int y, int dx = 0, int dy = 0, int hitPoints = 1,
                       int shots = 0) {
  return Enemy{x, y, dx, dy, type, hitPoints, shots, 0, 1};
}

inline std::vector<std::string> SoundsStarted() {
  std::vector<std::string> started;
  for (const auto& call : headless::AudioLog()) {
    if (call.rfind("StartSound ", 0) == 0) started.push_back(call);
  }
  return started;
}

class PlayField : public ::testing::Test {
 protected:
  void SetUp() override { Start(HarnessOptions{}); }

  void Start(const HarnessOptions& options) {
    run.reset();
    run = std::make_unique<GameHarness>(options);
    ASSERT_FALSE(run->Ended());
    LoadBlocks();
    Quiet();
  }

  // Pictures of the size the game's art has, each a solid block; the shadows are
  // black and made into 3D sprites as the loader does.
  static void LoadBlocks() {
    SetSpriteColorKey(-1, kMagenta);
    for (int n = 5; n <= 8; ++n) LoadSolidPicture(n, 60, 60, PictureColour(n));
    for (int n = 9; n <= 12; ++n) LoadShadow(n);
    LoadSolidPicture(13, 6, 6, PictureColour(13));
    for (const int n : {14, 17, 20, 23, 26}) {
      LoadShadow(n);
      LoadSolidPicture(n + 1, 64, 64, PictureColour(n + 1));
      LoadSolidPicture(n + 2, 64, 64, PictureColour(n + 2));
    }
    for (int n = 29; n <= 31; ++n) LoadSolidPicture(n, 64, 64, PictureColour(n));
    for (int n = 32; n <= 36; ++n) LoadSolidPicture(n, 32, 32, PictureColour(n));
    LoadSolidPicture(37, 6, 6, PictureColour(37));
    LoadSolidPicture(38, 6, 6, PictureColour(38));
    for (int n = 40; n <= 47; ++n) LoadSolidPicture(n, 64, 64, PictureColour(n));
  }

  static void LoadShadow(int n) {
    LoadSolidPicture(n, 32, 32, PackRgb(0, 0, 0), 4);
    MakeSprite3D(n, n);
  }

  // Playing, far from every boss row, with nothing on the field but the player.
  static void Quiet() {
    game.titleMode = 0;
    game.levelComplete = 0;
    game.activeBoss = 0;
    game.shownBoss = 0;
    game.bossTriggerCount = 0;
    game.scrollRow = 50;
    game.playerX = 192;
    game.playerY = 360;
    game.playerSpeed = 1;
    game.playerFrame = 1;
    game.playerAnimTimer = 1;
    game.gunToggle = 0;
    game.bulletSlotCount = 10;
    game.damageX = 490;
    game.collisionDamage = 0;
    game.score = 0;
    for (int slot = 0; slot <= 10; ++slot) game.playerBullets[slot] = PlayerBullet{};
    EmptyList(game.enemies);
    EmptyList(game.enemyShots);
    EmptyList(game.explosions);
    headless::ReleaseAllKeys();
    headless::ClearAudioLog();
  }

  std::uint32_t Pixel(int x, int y) const { return run->Pixel(x, y); }

  std::unique_ptr<GameHarness> run;
};
