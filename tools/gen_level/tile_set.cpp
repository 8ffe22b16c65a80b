#include "tools/gen_level/tile_set.h"

namespace level {

namespace {

// Corner masks of a two-ground transition, bit 8 top left, 4 top right, 2 bottom
// left, 1 bottom right marking the second ground; the two diagonal saddles (6, 9)
// are left out, so the map must not ask for them.
constexpr int kFirstMasks[] = {1, 2, 3, 4, 5, 7, 8, 10, 11};
// Kept apart from the first nine because open water, tile 12, sits between the two runs of coast
// tiles.
constexpr int kLastMasks[] = {12, 13, 14};

// Mask 5 with grass and water has bits 4 and 1 set, giving G, W, G, W: water along the east side.
std::array<char, 4> FromMask(int mask, char base, char other) {
  return {(mask & 8) ? other : base, (mask & 4) ? other : base, (mask & 2) ? other : base,
          (mask & 1) ? other : base};
}

std::array<char, 4> All(char c) { return {c, c, c, c}; }

std::vector<TileKind> Build() {
  std::vector<TileKind> set;
  auto add = [&](std::array<char, 4> corners, unsigned roads = 0, Decor decor = Decor::kNone,
                 bool used = true) {
    TileKind t;
    t.number = static_cast<int>(set.size()) + 1;
    t.corners = corners;
    t.roads = roads;
    t.decor = decor;
    t.usedByMap = used;
    set.push_back(t);
  };
  add(All(kGrass));                                   // 1 plain grassland
  add(All(kMountain), 0, Decor::kPeak);               // 2 summit
  for (int m : kFirstMasks) add(FromMask(m, kGrass, kWater));  // 3..11 coast
  add(All(kWater));                                   // 12 open water
  for (int m : kLastMasks) add(FromMask(m, kGrass, kWater));   // 13..15 coast
  for (int m : kFirstMasks) add(FromMask(m, kGrass, kForest));  // 16..27 forest edge
  for (int m : kLastMasks) add(FromMask(m, kGrass, kForest));
  add(All(kForest));                                  // 28
  for (int m : kFirstMasks) add(FromMask(m, kGrass, kMountain));  // 29..40 foothills
  for (int m : kLastMasks) add(FromMask(m, kGrass, kMountain));
  add(All(kMountain));                                // 41 ridges
  add(All(kMountain), 0, Decor::kRidgesTurned);       // 42 ridges the other way
  add(All(kGrass), kRoadNorth | kRoadSouth);          // 43
  add(All(kGrass), kRoadEast | kRoadWest);            // 44
  add(All(kGrass), kRoadNorth | kRoadEast);           // 45
  add(All(kGrass), kRoadNorth | kRoadWest);           // 46
  add(All(kGrass), kRoadSouth | kRoadEast);           // 47
  add(All(kGrass), kRoadSouth | kRoadWest);           // 48
  add(All(kGrass), kRoadNorth | kRoadEast | kRoadSouth | kRoadWest);  // 49
  add(All(kGrass), kRoadNorth | kRoadSouth | kRoadEast);  // 50
  add(All(kGrass), kRoadNorth | kRoadSouth | kRoadWest);  // 51
  add(All(kWater), kRoadEast | kRoadWest);            // 52 bridge
  add(FromMask(5, kGrass, kWater), kRoadEast | kRoadWest);   // 53 bridge head, water east
  add(FromMask(10, kGrass, kWater), kRoadEast | kRoadWest);  // 54 bridge head, water west
  add(All(kWater), 0, Decor::kSeaRocks, false);       // 55 spare
  add(All(kGrass), 0, Decor::kHouses);                // 56 terraced houses
  add(All(kGrass), 0, Decor::kFlats);                 // 57 block of flats
  add(All(kGrass), 0, Decor::kChurch);                // 58 church and tower
  add(All(kGrass), 0, Decor::kWorks);                 // 59 works and fuel tanks
  add(All(kGrass), 0, Decor::kFlowers, false);        // 60 spare
  add(All(kGrass), 0, Decor::kSandPatch, false);      // 61 spare
  add(All(kGrass), kRoadEast | kRoadWest | kRoadNorth, Decor::kNone, false);  // 62 spare
  add(All(kGrass), kRoadEast | kRoadWest | kRoadSouth, Decor::kNone, false);  // 63 spare
  return set;
}

}  // namespace

const std::vector<TileKind>& TileSet() {
  static const std::vector<TileKind> set = Build();
  return set;
}

std::string EdgeClass(const TileKind& tile, Side side) {
  const auto& c = tile.corners;
  // Indexed by side, so the bits must stand in the order of the Side enum.
  static constexpr unsigned kBit[] = {kRoadNorth, kRoadEast, kRoadSouth, kRoadWest};
  const char road = (tile.roads & kBit[side]) ? 'r' : '-';
  // Bridge head 53 has corners G, W, G, W, so its east side reads WrW, equal to the west side of
  // bridge 52, while its own west side reads GrG.
  switch (side) {
    case kNorth: return {c[kTopLeft], road, c[kTopRight]};
    case kSouth: return {c[kBottomLeft], road, c[kBottomRight]};
    case kWest: return {c[kTopLeft], road, c[kBottomLeft]};
    case kEast: return {c[kTopRight], road, c[kBottomRight]};
  }
  return {};
}

int FindTile(const std::array<char, 4>& corners, unsigned roads, Decor decor) {
  for (const TileKind& t : TileSet()) {
    // Spare tiles are passed over even on an exact match: plain grass with kFlowers gives 0
    // although tile 60 has those values.
    if (t.usedByMap && t.corners == corners && t.roads == roads && t.decor == decor) return t.number;
  }
  return 0;
}

}  // namespace level
