// Pictures of the level for the design docs: the terrain with each enemy's entry
// point marked by its type, colour-coded by stage, and the boss rows.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_level/terrain_map.h"
#include "tools/gen_level/tile_art.h"

namespace level {

// An enemy where it enters, in level pixels: x from the map's left edge, y from the
// map's top edge (row 400), both of its top-left corner.
struct LevelMarker {
  int wave = 1;
  int x = 0, y = 0;
  int size = 64;
  int type = 0;
  int dx = 0, dy = 0;
};

// Draws rows firstRow..lastRow (row lastRow at the top) with margins for the
// enemies that enter from the sides, reduced by `shrink` (1 or 2), as a PNG.
bool RenderLevel(const std::string& path, const TerrainMap& map, const TileStrip& strip,
                 const std::vector<LevelMarker>& markers, int firstRow, int lastRow, int shrink);

}  // namespace level
