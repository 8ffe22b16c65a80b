// Follows every ship and tank of the waves over the map as the game moves them and
// checks that, while any of it shows in the play field, a ship floats on water and
// a tank drives on open land, also when a boss fight holds the scroll and the unit
// slides on over the still terrain.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_level/terrain_map.h"
#include "tools/gen_level/tile_art.h"
#include "tools/gen_level/waves.h"

namespace level {

void CheckSurfaceUnits(const std::vector<Wave>& waves, const TerrainMap& map, const TileStrip& strip,
                       std::vector<std::string>* errors);

}  // namespace level
