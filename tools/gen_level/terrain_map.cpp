/*
 * Turns the text map into tile numbers in two passes. The first checks and stores one letter per
 * tile; the second gives each lattice corner a ground and picks the tile whose corners, road sides
 * and decor fit. Row 0 is the bottom of the level, while both the text and the flattened values
 * run from the top row down. Problems are appended to the caller's error list rather than thrown.
 */
#include "tools/gen_level/terrain_map.h"

#include <fstream>
#include <sstream>

#include "tools/gen_level/periodic_noise.h"
#include "tools/gen_level/tile_set.h"

namespace level {

namespace {

// The legend of map.txt.
char GroundOf(char c) {
  // '=' is water here and a road in IsRoad. Roads on land, buildings and unknown letters all fall
  // through to grass.
  switch (c) {
    case '~':
    case '=': return kWater;
    case 'F': return kForest;
    case '^':
    case 'A': return kMountain;
    default: return kGrass;
  }
}

bool IsRoad(char c) { return c == '#' || c == '='; }

// A new map letter has to be added here as well as in the functions above and below, or the reader
// reports it as unknown.
bool Known(char c) { return std::string("~.F^A#=hbcd").find(c) != std::string::npos; }

Decor DecorOf(char c) {
  switch (c) {
    case 'A': return Decor::kPeak;
    case 'h': return Decor::kHouses;
    case 'b': return Decor::kFlats;
    case 'c': return Decor::kChurch;
    case 'd': return Decor::kWorks;
    default: return Decor::kNone;
  }
}

std::string Where(int row, int column) {
  return "map.txt row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
}

}  // namespace

// After an unreadable, misordered or short file, tiles stays empty, so callers must check errors
// before indexing it.
TerrainMap ReadTerrainMap(const std::string& path, std::vector<std::string>* errors) {
  TerrainMap map;
  map.sketch.assign(kRows, std::string(kColumns, '.'));
  std::vector<bool> seen(kRows, false);
  std::ifstream in(path);
  if (!in) {
    errors->push_back("cannot read " + path);
    return map;
  }
  std::string line;
  int expected = kRows - 1;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';') continue;
    std::istringstream fields(line);
    int row = -1;
    std::string cells;
    // A line that doesn't start with a number leaves cells empty, so the length check rejects it
    // even when row 0 is due.
    fields >> row >> cells;
    if (row != expected || cells.size() != kColumns) {
      errors->push_back("map.txt: expected row " + std::to_string(expected) +
                        " with 13 cells, read \"" + line + "\"");
      return map;
    }
    for (int c = 0; c < kColumns; ++c) {
      if (!Known(cells[c])) errors->push_back(Where(row, c) + "unknown ground '" + cells[c] + "'");
    }
    map.sketch[row] = cells;
    seen[row] = true;
    --expected;
  }
  if (expected != -1) {
    errors->push_back("map.txt ends before row 0");
    return map;
  }

  // Every corner takes the ground of the tiles around it that are not grass, so a
  // ground drawn on a tile covers that whole tile and half of each neighbour.
  std::vector<std::array<char, kColumns + 1>> corner(kRows + 1);
  // Corner [j][i] touches rows j-1 and j, columns i-1 and i. A lone '~' at row 5, column 3 sets
  // corners [5][3], [5][4], [6][3] and [6][4], so the tile at column 2 gets water on its right
  // side only.
  for (int j = 0; j <= kRows; ++j) {
    for (int i = 0; i <= kColumns; ++i) {
      char ground = kGrass;
      for (int r = j - 1; r <= j; ++r) {
        for (int c = i - 1; c <= i; ++c) {
          if (r < 0 || r >= kRows || c < 0 || c >= kColumns) continue;
          const char g = GroundOf(map.sketch[r][c]);
          if (g == kGrass || g == ground) continue;
          if (ground != kGrass) {
            errors->push_back(Where(r, c) + "water, forest and mountain need grass between them");
          }
          ground = g;
        }
      }
      corner[j][i] = ground;
    }
  }

  map.tiles.assign(kRows, {});
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const char cell = map.sketch[r][c];
      // Row r+1 lies above row r, so its corners come first, as the top pair.
      const std::array<char, 4> corners = {corner[r + 1][c], corner[r + 1][c + 1], corner[r][c],
                                           corner[r][c + 1]};
      unsigned roads = 0;
      if (IsRoad(cell)) {
        auto road = [&](int rr, int cc) {
          if (cc < 0 || cc >= kColumns) return true;  // roads run on off the map's sides
          if (rr < 0 || rr >= kRows) return false;
          return IsRoad(map.sketch[rr][cc]);
        };
        if (road(r + 1, c)) roads |= kRoadNorth;
        if (road(r - 1, c)) roads |= kRoadSouth;
        if (road(r, c + 1)) roads |= kRoadEast;
        if (road(r, c - 1)) roads |= kRoadWest;
      }
      Decor decor = DecorOf(cell);
      // Inside the ranges the two ways of joining the ridges are dealt out at random
      // (the same every run), so their lines wander instead of repeating.
      if (decor == Decor::kNone && corners == std::array<char, 4>{kMountain, kMountain, kMountain, kMountain} &&
          Hash01(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c), 4101u) < 0.5f) {
        decor = Decor::kRidgesTurned;
      }
      // Tile numbers start at 1; 0 means nothing fits. The loop carries on, so one run reports
      // every such cell.
      const int tile = FindTile(corners, roads, decor);
      if (tile == 0) {
        errors->push_back(Where(r, c) + "no tile has corners " + std::string(corners.begin(), corners.end()) +
                          " (top left, top right, bottom left, bottom right) with '" + cell +
                          "' and road sides " + std::to_string(roads));
      }
      map.tiles[r][c] = tile;
    }
  }
  return map;
}

std::vector<int> TileMapValues(const TerrainMap& map) {
  std::vector<int> values;
  for (int r = kRows - 1; r >= 0; --r) {
    for (int c = 0; c < kColumns; ++c) values.push_back(map.tiles[r][c]);
  }
  return values;
}

}  // namespace level
