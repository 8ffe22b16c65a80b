// The level's terrain and the scroll that serves the whole game as its clock.
#include <climits>
#include <cmath>

#include "game/data/catalogue.h"
#include "game/data/level_data.h"
#include "game/game.h"

namespace {

constexpr int kLastRow = 400;
constexpr int kEndRow = 387;
constexpr int kBossRows[3] = {116, 240, 370};

std::int32_t& Tile(int row, int column) { return game.tileGrid[kGridColumns * row + column]; }

}  // namespace

// Past the end of the block every read answers 9, the end-of-wave marker, so that
// a reader that lost its place stops instead of running off the data.
std::int32_t ReadLevelValue() {
  if (game.dataReadPointer < 0 || game.dataReadPointer >= kLevelDataSize) return 9;
  return LevelData[game.dataReadPointer++];
}

void ReadTileMap() {
  game.tileGrid = static_cast<std::int32_t*>(AllocateMultiTable(kMapRows, kGridColumns, 4));
  game.dataReadPointer = kTileMapStart;
  for (int row = kLastRow; row >= 0; --row) {
    for (int column = 0; column < kMapColumns; ++column) Tile(row, column) = ReadLevelValue();
  }
}

// A fight starts in the scroll frame after the row is reached (bottomRowY still 416)
// and holds the scroll; while it lasts the test matches again in every scroll frame.
void AdvanceScroll() {
  game.scrollTick += 1;
  if (game.scrollTick <= 1) return;
  for (int boss = 1; boss <= kLastBoss; ++boss) {
    if (game.scrollRow == kBossRows[boss - 1] && game.bottomRowY == 416) {
      game.activeBoss = boss;
      game.shownBoss = boss;
      // Stops at its maximum: a count that wrapped would reach 1 again and restart
      // the boss sounds in the middle of a long fight.
      if (game.bossTriggerCount < INT_MAX) game.bossTriggerCount += 1;
    }
  }
  if (game.scrollRow == kEndRow) {
    game.levelComplete = 1;
    return;
  }
  if (game.activeBoss == 0) {
    game.scrollStep += 1;
    game.bottomRowY += 1;
    if (game.scrollStep > 32) {
      game.scrollStep = 1;
      game.scrollRow += 1;
      game.bottomRowY = 416;
    }
  }
}

// The first drawing of the frame; the frame pieces drawn later hide the partial rows.
void DrawTerrain() {
  FillBackBuffer(kBlack);
  int y = game.bottomRowY;
  for (int row = game.scrollRow; row <= game.scrollRow + 14 && row <= kLastRow; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const int t = Tile(row, column);
      SetSpriteSourceRect(kTileStripPicture, (t - 1) * 32, 0, 32, 32);
      DrawSpriteOpaque(kTileStripPicture, 32 * (column + 1), y);
    }
    y -= 32;
  }
}

void ComputeProgress() {
  game.progressFraction = static_cast<float>(game.scrollRow) / 387.0f * 134.0f;
  game.progressX = static_cast<std::int32_t>(std::lround(game.progressFraction + 490.0f));
}

void ResetScrollTick() { game.scrollTick = 0; }
