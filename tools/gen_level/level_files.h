// Writes what the generator makes: the tile strip as a BMP, the level data block
// as C++ source and the tiles' edge classes for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gen_level/tile_art.h"

namespace level {

// A 24-bit bottom-up BMP in the variant the game embeds: the size field counts
// two bytes more than headers and rows, and two zero bytes end the file.
bool WriteBmp(const std::string& path, const TileStrip& strip);

// game/data/level_data.cpp from the finished block of values.
bool WriteLevelDataSource(const std::string& path, const std::vector<std::int32_t>& block);

// tests/tile_edges.inc: per tile its four edge classes and its ground cells.
bool WriteTileEdges(const std::string& path, const TileStrip& strip);

}  // namespace level
