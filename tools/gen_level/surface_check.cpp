#include "tools/gen_level/surface_check.h"

#include <algorithm>

#include "tools/gen_level/tile_set.h"

namespace level {

namespace {

constexpr int kBossRows[3] = {116, 240, 370};
constexpr int kFieldTop = 32, kFieldEnd = 448;  // the play field is 32..447 on both axes
constexpr int kLevelHeight = kRows * kTileSize;

// What covers the level pixel (x from the map's left, y from its top), or 0 off
// the map.
char GroundAt(const TerrainMap& map, const TileStrip& strip, int x, int y) {
  if (x < 0 || x >= kColumns * kTileSize || y < 0 || y >= kLevelHeight) return 0;
  const int row = kRows - 1 - y / kTileSize, column = x / kTileSize;
  const int tile = map.tiles[row][column];
  const int cx = (x % kTileSize) / kGroundCellPixels, cy = (y % kTileSize) / kGroundCellPixels;
  return strip.ground[tile - 1][cy * kGroundCells + cx];
}

}  // namespace

void CheckSurfaceUnits(const std::vector<Wave>& waves, const TerrainMap& map, const TileStrip& strip,
                       std::vector<std::string>* errors) {
  for (std::size_t w = 0; w < waves.size() && w < 3; ++w) {
    for (const SpawnRecord& r : waves[w].records) {
      if (r.type < 27) continue;
      const bool ship = r.type <= 31;
      const int size = ship ? 64 : 32, inset = ship ? 6 : 4;
      const char needed = ship ? 'W' : 'L';
      // In the first enemy step after the row is passed the row has just begun:
      // the scroll stands 32 * (appearRow + 1) pixels on.
      int scroll = 32 * (r.appearRow + 1);
      int x = r.x, y = r.y;
      bool fault = false, leaving = false;
      for (int frame = 0; !fault; ++frame) {
        if (frame > 0) {
          if (leaving) break;
          // The boss fight holds the scroll at its row while the unit drifts on.
          scroll = std::min(scroll + 1, 32 * kBossRows[w]);
        }
        y += 1;
        if (y > 448) break;
        if ((r.type == 29 && x < -32) || (r.type == 31 && x > 448)) leaving = true;
        x += r.dx;
        y += r.dy;
        const int left = std::max(x + inset, kFieldTop), right = std::min(x + size - inset, kFieldEnd);
        const int top = std::max(y + inset, kFieldTop), bottom = std::min(y + size - inset, kFieldEnd);
        for (int sy = top; sy < bottom && !fault; ++sy) {
          for (int sx = left; sx < right && !fault; ++sx) {
            const int levelY = sy + (kLevelHeight - 448) - scroll;
            const char g = GroundAt(map, strip, sx - 32, levelY);
            if (g != needed) {
              errors->push_back("waves.txt line " + std::to_string(r.line) + ": " + (ship ? "ship " : "tank ") +
                                std::to_string(r.type) + " at (" + std::to_string(r.x) + "," + std::to_string(r.y) +
                                ") row " + std::to_string(r.appearRow) + " meets '" + std::string(1, g ? g : '?') +
                                "' at map row " + std::to_string(kRows - 1 - levelY / 32) + " column " +
                                std::to_string((sx - 32) / 32));
              fault = true;
            }
          }
        }
      }
    }
  }
}

}  // namespace level
