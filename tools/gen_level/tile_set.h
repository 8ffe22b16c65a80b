// The 63 tiles of the terrain strip: what lies at each tile's four corners, which
// sides a road leaves by, and what stands on it. The art, the map and the seam
// checks all read this one table.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace level {

// Ground classes at tile corners.
constexpr char kWater = 'W';
constexpr char kGrass = 'G';
constexpr char kForest = 'F';
constexpr char kMountain = 'M';

enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
enum Side { kNorth, kEast, kSouth, kWest };

// Road sides as bits.
constexpr unsigned kRoadNorth = 1, kRoadEast = 2, kRoadSouth = 4, kRoadWest = 8;

// The three all-mountain tiles differ in how their ridges join the four edge
// crossings: kNone pairs north with west and south with east, kRidgesTurned north
// with east and south with west, and kPeak runs all four up to one summit.
enum class Decor {
  kNone,
  kFlowers,
  kSandPatch,
  kPeak,
  kRidgesTurned,
  kSeaRocks,
  kHouses,
  kFlats,
  kChurch,
  kWorks
};

struct TileKind {
  int number = 0;
  std::array<char, 4> corners{};  // top left, top right, bottom left, bottom right
  unsigned roads = 0;
  Decor decor = Decor::kNone;
  bool usedByMap = true;  // the spare tiles are drawn but never placed
};

constexpr int kTileCount = 63;
constexpr int kTileSize = 32;

// Tile t is element t - 1.
const std::vector<TileKind>& TileSet();

// A side's class: its two corner classes with the road mark between them ('r' or
// '-'), read left to right for north and south, top to bottom for east and west, so
// that neighbours compare equal strings.
std::string EdgeClass(const TileKind& tile, Side side);

// The tile with exactly these corners, roads and decor, among those the map may
// use; 0 when there is none.
int FindTile(const std::array<char, 4>& corners, unsigned roads, Decor decor);

}  // namespace level
