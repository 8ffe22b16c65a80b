// The terrain as designed in map.txt: one character of ground per tile, turned
// into tile numbers by giving every tile corner a ground and picking, for each
// tile, the tile of the set with those corners, roads and decor.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace level {

constexpr int kRows = 401;
constexpr int kColumns = 13;

struct TerrainMap {
  std::vector<std::string> sketch;           // row 0 first, 13 characters each
  std::vector<std::array<int, kColumns>> tiles;  // row 0 first
};

// Reads and translates map.txt. Every fault (a bad line, a corner where water,
// forest and mountain meet, a tile the set lacks) is added to errors as
// "map.txt row R column C: ..."; the map is complete only when errors stays empty.
TerrainMap ReadTerrainMap(const std::string& path, std::vector<std::string>* errors);

// The map's rows as LevelData holds them: row 400 first, 13 values a row.
std::vector<int> TileMapValues(const TerrainMap& map);

}  // namespace level
