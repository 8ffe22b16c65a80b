// The built-in level as the game reads it: the block's tables and their places, the
// map and how its tiles join, the boss table, the three waves and where their
// ships and tanks go, and the tile strip they are drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/level_data.h"

namespace {

// What gen_level knows of each tile of picture 0: the class of its north, east,
// south and west edges, what covers each 4x4-pixel cell, and whether the map may
// place it.
struct TileFacts {
  // Edge classes are names compared as text; two tiles fit together when the classes of their
  // touching edges are equal.
  const char* north;
  const char* east;
  const char* south;
  const char* west;
  // Eight characters for each row of cells, top row first, 64 in all. The test of ships and tanks
  // reads 'W' as water and 'L' as open land.
  const char* ground;
  bool usedByMap;
};
const TileFacts kTileFacts[] = {
#include "tests/tile_edges.inc"
};
// Tiles are 32 pixels wide, so 63 of them make the strip's 2016 pixels.
constexpr int kTileCount = 63;
// Stops the build when the included table gains or loses a tile, before a lookup could run past
// its end.
static_assert(sizeof kTileFacts / sizeof kTileFacts[0] == kTileCount);

// Rows are numbered from 0 at the bottom of the map to 400 at the top.
constexpr int kLastRow = 400;
// The row at which each wave's boss fight holds the scroll; the records of the wave must all
// appear before it.
constexpr int kBossRows[3] = {116, 240, 370};
constexpr int kWaveStarts[3] = {kEnemyWave1Start, kEnemyWave2Start, kEnemyWave3Start};

// The block stores the top row first, so row 400 begins at kTileMapStart and row 0 lies 400 *
// kMapColumns further on. Row and column are not checked.
int TileAt(int row, int column) { return LevelData[kTileMapStart + (kLastRow - row) * kMapColumns + column]; }

// Tile numbers start at 1, so tile 1 is entry 0. A number outside 1 to kTileCount would read
// beyond the table.
const TileFacts& Facts(int tile) { return kTileFacts[tile - 1]; }

// The fields stand in the order of the ten stored values, and RecordAt and the tables of fixed
// records fill them by position. Reordering them would silently mix up the values.
struct Record {
  int recordType, x, y, dx, dy, type, hitPoints, shots, appearRow, active;
};

// Reads ten values from the index on, so the caller must make sure that they lie inside the block.
Record RecordAt(int index) {
  const std::int32_t* v = &LevelData[index];
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

// The enemy records of a wave, read up to its terminator as the game reads them.
std::vector<Record> WaveRecords(int wave) {
  std::vector<Record> records;
  // A first value other than 0 ends the wave. The size check comes first, so a wave without a
  // terminator cannot lead the walk out of the block.
  for (int i = kWaveStarts[wave]; i + 10 <= kLevelDataSize && LevelData[i] == 0; i += 10) {
    records.push_back(RecordAt(i));
  }
  return records;
}

// Aircraft have the lower type numbers. Among surface units, types up to 31 are ships and the ones
// above are tanks.
bool IsSurfaceUnit(int type) { return type >= 27; }

// Picture 0 decoded from its embedded BMP: width, height and PackRgb pixels (red in
// the low byte), top row first; width 0 when the file does not parse.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  // Coordinates are not checked; callers first assert the size of the picture.
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The top byte is widened to unsigned before its shift, because a value of 128 or more would not
// fit a signed int there.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Width and height are set only after every check has passed, so a caller can tell a refused file
// by width 0. Only 24-bit pictures with a positive height are accepted.
Picture DecodeBmp(const AssetFile& file) {
  Picture pic;
  if (file.data == nullptr || file.size < 54 || file.data[0] != 'B' || file.data[1] != 'M') return pic;
  const unsigned char* d = file.data;
  const int w = static_cast<int>(Le32(d + 18)), h = static_cast<int>(Le32(d + 22));
  const int bits = d[28] | (d[29] << 8);
  // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16, while the
  // strip's 2016 pixels take 6048 and need no padding.
  const std::size_t rowBytes = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  // The end of the pixel data is compared with the file size before a row is read, so a cut-off
  // file is refused rather than overrun.
  if (bits != 24 || w <= 0 || h <= 0 || Le32(d + 10) + rowBytes * h > file.size) return pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // The file holds the bottom row first, so the picture's row 0 is taken from stored row h - 1.
    const unsigned char* row = d + Le32(d + 10) + rowBytes * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      // The file's byte order is blue, green, red; the swap puts red in the low byte, as PackRgb
      // does.
      pic.pixels[static_cast<std::size_t>(y) * w + x] = row[x * 3 + 2] | (row[x * 3 + 1] << 8) | (row[x * 3] << 16);
    }
  }
  return pic;
}

}  // namespace

TEST(LevelDataBlock, WavesFollowTheBossTableEachEndedByItsTerminator) {
  EXPECT_EQ(kBossTableStart, kTileMapStart + kMapRows * kMapColumns);
  // Three bosses of nine values each make the 27.
  EXPECT_EQ(kEnemyWave1Start, kBossTableStart + 27);
  // With ten values to a record, the 91 records of wave 2 run from 6020 to its terminator at 6930,
  // and the 139 of wave 3 from 6940 to 8330.
  const int terminators[3] = {6010, 6930, 8330};
  const int nextStart[3] = {kEnemyWave2Start, kEnemyWave3Start, kLevelDataSize};
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE("wave " + std::to_string(w + 1));
    // The end comes from the number of records actually read, so a damaged record or terminator
    // shifts it and the comparison fails.
    const int end = kWaveStarts[w] + static_cast<int>(WaveRecords(w).size()) * 10;
    EXPECT_EQ(end, terminators[w]);
    EXPECT_EQ(LevelData[end], 9);
    for (int k = 1; k < 10; ++k) EXPECT_EQ(LevelData[end + k], 0);
    // A terminator fills ten values like a record, a 9 and nine zeros, so the next wave starts ten
    // further on.
    EXPECT_EQ(end + 10, nextStart[w]);
  }
}

TEST(LevelMap, TellingRowsHoldTheirTiles) {
  struct Stretch {
    int first, last, tile;
  };
  // First and last row are both included, and each of these rows holds one tile across its whole
  // width.
  const Stretch stretches[] = {{0, 6, 12},    {144, 154, 12}, {159, 159, 12}, {169, 170, 12},
                               {178, 178, 12}, {347, 378, 12}, {382, 388, 1},  {400, 400, 1}};
  for (const Stretch& s : stretches) {
    for (int row = s.first; row <= s.last; ++row) {
      for (int c = 0; c < kMapColumns; ++c) EXPECT_EQ(TileAt(row, c), s.tile) << "row " << row << " column " << c;
    }
  }
}

// The level uses tiles 1 to 59, 55 excepted: each of them somewhere, and no other.
TEST(LevelMap, UsesExactlyTheTilesMeantForIt) {
  std::set<int> used;
  for (int row = 0; row <= kLastRow; ++row) {
    for (int c = 0; c < kMapColumns; ++c) {
      const int t = TileAt(row, c);
      ASSERT_TRUE(t >= 1 && t <= 59 && t != 55) << "row " << row << " column " << c << " holds " << t;
      EXPECT_TRUE(Facts(t).usedByMap) << "tile " << t;
      used.insert(t);
    }
  }
  for (int t = 1; t <= 59; ++t) {
    if (t != 55) {
      EXPECT_EQ(used.count(t), 1u) << "tile " << t << " is never used";
    }
  }
}

// Inside a range the map deals out several all-mountain tiles, so that no single
// tile repeats row after row into a pattern.
TEST(LevelMap, RangesMixTheirMountainTiles) {
  std::map<int, int> count;
  int total = 0;
  for (int row = 0; row <= kLastRow; ++row) {
    for (int c = 0; c < kMapColumns; ++c) {
      const TileFacts& f = Facts(TileAt(row, c));
      if (std::string(f.north) == "M-M" && std::string(f.south) == "M-M" && std::string(f.east) == "M-M" &&
          std::string(f.west) == "M-M") {
        ++count[TileAt(row, c)];
        ++total;
      }
    }
  }
  ASSERT_GT(total, 0);
  EXPECT_GE(count.size(), 3u);
  for (const auto& [tile, n] : count) EXPECT_LE(n * 3, total * 2) << "tile " << tile << " fills " << n << " of " << total;
}

// Looking only right and up covers each joint once. Row numbers grow upwards, so a tile's north
// edge meets the south edge of the tile in row + 1.
TEST(LevelMap, NeighbouringTilesShareTheirEdgeClass) {
  for (int row = 0; row <= kLastRow; ++row) {
    for (int c = 0; c < kMapColumns; ++c) {
      const TileFacts& here = Facts(TileAt(row, c));
      if (c + 1 < kMapColumns) {
        EXPECT_STREQ(here.east, Facts(TileAt(row, c + 1)).west) << "row " << row << " columns " << c << ", " << c + 1;
      }
      if (row < kLastRow) {
        EXPECT_STREQ(here.north, Facts(TileAt(row + 1, c)).south) << "rows " << row << ", " << row + 1 << " column " << c;
      }
    }
  }
}

TEST(TileStrip, IsAnOpaque2016By32BmpInTheBuiltInVariant) {
  const AssetFile file = PictureFile(0);
  ASSERT_NE(file.data, nullptr);
  const Picture strip = DecodeBmp(file);
  ASSERT_EQ(strip.width, 2016);
  ASSERT_EQ(strip.height, 32);
  EXPECT_EQ(Le32(file.data + 2), file.size);  // the size field counts the two closing bytes
  // 54 bytes of header, 193536 of pixels and 2 closing bytes make 193592.
  EXPECT_EQ(file.size, 54u + 2016u * 3u * 32u + 2u);
  EXPECT_EQ(file.data[file.size - 1], 0);
  EXPECT_EQ(file.data[file.size - 2], 0);
  // Full red and blue without green, in PackRgb's order; a single such pixel would make the strip
  // not opaque.
  const std::uint32_t magenta = 255u | (255u << 16);
  EXPECT_EQ(std::count(strip.pixels.begin(), strip.pixels.end(), magenta), 0);
}

// Two tiles whose edges carry the same class draw the same two outermost lines of
// pixels there, so any tile joins any other whose class matches without a seam.
TEST(TileStrip, TilesWithTheSameEdgeClassDrawTheSameEdge) {
  const Picture strip = DecodeBmp(PictureFile(0));
  ASSERT_EQ(strip.width, 2016);
  struct SideOf {
    // A pointer to the member lets one loop check all four sides.
    const char* TileFacts::*edge;
    bool vertical;  // a column of pixels rather than a row
    int line0, line1;
  };
  // The outermost line comes first, then the one inside it, so south and east count 31, 30.
  const SideOf sides[] = {{&TileFacts::north, false, 0, 1},
                          {&TileFacts::south, false, 31, 30},
                          {&TileFacts::west, true, 0, 1},
                          {&TileFacts::east, true, 31, 30}};
  for (const SideOf& side : sides) {
    // A new map for each side, so north edges are compared with north edges only.
    std::map<std::string, int> first;  // edge class -> first tile with it
    for (int t = 1; t <= kTileCount; ++t) {
      // The first tile of a class becomes the pattern for the later ones. Comparing each with that
      // one is enough, as tiles equal to it are equal to each other.
      const auto [it, fresh] = first.emplace(Facts(t).*side.edge, t);
      if (fresh) continue;
      const int a = it->second;
      for (int line : {side.line0, side.line1}) {
        for (int i = 0; i < 32; ++i) {
          const int x = side.vertical ? line : i, y = side.vertical ? i : line;
          // Tile t starts at pixel (t - 1) * 32 of the strip, tile 12 at 352.
          ASSERT_EQ(strip.At((a - 1) * 32 + x, y), strip.At((t - 1) * 32 + x, y))
              << "tiles " << a << " and " << t << " edge class " << it->first << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(BossTable, HoldsTheThreeBossesInReadOrder) {
  const int expected[3][9] = {{190, -128, 0, 1, 50, 25, 45, 45, 55},
                              {190, -128, 0, 1, 80, 40, 45, 45, 55},
                              {448, 150, -1, 0, 120, 60, 123, 30, 70}};
  for (int b = 0; b < 3; ++b) {
    // Nine values to a boss, so the third one starts 18 past the start of the table.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(LevelData[kBossTableStart + 9 * b + k], expected[b][k]) << "boss " << b + 1;
  }
}

TEST(EnemyWaves, MatchTheWaveTableInCountsRowsRangesHitPointsAndShots) {
  // The sets list the exact values that must occur, so a missing value fails as well as an extra
  // one. The counts by type add up to records: in wave 1, 10 + 9 + 30 + 16 + 12 = 77.
  struct WaveRule {
    int records, firstRow, lastRow;
    std::map<int, int> countByType;
    std::set<int> aircraftHitPoints, aircraftShots, surfaceHitPoints, surfaceShots;
  };
  const WaveRule rules[3] = {
      {77, 6, 108, {{14, 10}, {17, 9}, {20, 30}, {23, 16}, {26, 12}}, {1}, {1, 2}, {}, {}},
      {91, 121, 233,
       {{17, 17}, {20, 33}, {23, 12}, {26, 6}, {29, 4}, {30, 4}, {31, 2}, {32, 3}, {34, 4}, {35, 6}},
       {1}, {1, 2}, {3}, {4}},
      {139, 242, 365,
       {{14, 6}, {17, 2}, {20, 44}, {23, 14}, {26, 40}, {29, 3}, {30, 7}, {31, 2}, {32, 1}, {33, 3},
        {34, 9}, {35, 6}, {36, 2}},
       {1, 2}, {0, 1, 2, 3}, {3}, {1, 6}},
  };
  for (int w = 0; w < 3; ++w) {
    SCOPED_TRACE("wave " + std::to_string(w + 1));
    const WaveRule& rule = rules[w];
    const std::vector<Record> records = WaveRecords(w);
    EXPECT_EQ(static_cast<int>(records.size()), rule.records);
    std::map<int, int> counts;
    // Indexed by IsSurfaceUnit: 0 collects aircraft, 1 ships and tanks.
    std::set<int> hp[2], shots[2];
    // Start values beyond any row, so the first record replaces both.
    int lowest = 1 << 30, highest = -(1 << 30);
    for (const Record& r : records) {
      ++counts[r.type];
      hp[IsSurfaceUnit(r.type)].insert(r.hitPoints);
      shots[IsSurfaceUnit(r.type)].insert(r.shots);
      lowest = std::min(lowest, r.appearRow);
      highest = std::max(highest, r.appearRow);
      EXPECT_EQ(r.active, 1);
      // The last record of wave 1 appears at row 108, ahead of its boss at 116.
      EXPECT_LT(r.appearRow, kBossRows[w]);
    }
    EXPECT_EQ(counts, rule.countByType);
    EXPECT_EQ(hp[0], rule.aircraftHitPoints);
    EXPECT_EQ(shots[0], rule.aircraftShots);
    EXPECT_EQ(hp[1], rule.surfaceHitPoints);
    EXPECT_EQ(shots[1], rule.surfaceShots);
    EXPECT_EQ(lowest, rule.firstRow);
    EXPECT_EQ(highest, rule.lastRow);
    // The records are not in order of their rows, so code that reads a wave must not stop at the
    // first record that lies too far ahead.
    EXPECT_FALSE(std::is_sorted(records.begin(), records.end(),
                                [](const Record& a, const Record& b) { return a.appearRow < b.appearRow; }));
  }
  // Across the waves the places and steps span these ranges exactly.
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  int minDx = 1 << 30, maxDx = -(1 << 30), minDy = 1 << 30, maxDy = -(1 << 30);
  for (int w = 0; w < 3; ++w) {
    for (const Record& r : WaveRecords(w)) {
      minX = std::min(minX, r.x), maxX = std::max(maxX, r.x);
      minY = std::min(minY, r.y), maxY = std::max(maxY, r.y);
      minDx = std::min(minDx, r.dx), maxDx = std::max(maxDx, r.dx);
      minDy = std::min(minDy, r.dy), maxDy = std::max(maxDy, r.dy);
    }
  }
  EXPECT_EQ(minX, -99);
  EXPECT_EQ(maxX, 480);
  EXPECT_EQ(minY, -96);
  EXPECT_EQ(maxY, 252);
  EXPECT_EQ(minDx, -2);
  EXPECT_EQ(maxDx, 2);
  EXPECT_EQ(minDy, 0);
  EXPECT_EQ(maxDy, 2);
  int singleShotShips = 0;
  // The set of shots above only shows that 1 and 6 both occur; this pins down that a single ship
  // has the 1.
  for (const Record& r : WaveRecords(2)) singleShotShips += (r.type >= 29 && r.type <= 31 && r.shots == 1);
  EXPECT_EQ(singleShotShips, 1);
}

TEST(EnemyWaves, EachTypeEntersWhereItShouldAndKeepsItsCourse) {
  // A record must use one of the listed pairs of steps and enter inside the box, borders included.
  // Type 14, for example, enters at x 448 to 480 and moves left by 1 or 2.
  struct TypeRule {
    int type;
    std::set<std::pair<int, int>> motions;
    int minX, maxX, minY, maxY;
  };
  const TypeRule rules[] = {
      {14, {{-1, 0}, {-2, 0}}, 448, 480, -64, 160}, {17, {{-1, 1}}, 190, 480, -96, -32},
      {20, {{0, 1}, {0, 2}}, 50, 384, -96, -32},    {23, {{1, 1}}, -99, 180, -64, 0},
      {26, {{1, 0}, {2, 0}}, -96, -32, 0, 252},     {29, {{-1, 0}, {0, 0}}, 90, 480, -32, 64},
      {30, {{0, 1}, {0, 0}}, 50, 380, -32, -32},    {31, {{1, 0}, {0, 0}}, -64, 280, -64, -32},
      {32, {{-1, 0}}, 448, 480, 0, 0},              {33, {{-1, 1}}, 256, 380, 0, 0},
      {34, {{0, 1}, {0, 0}}, 70, 390, 0, 0},        {35, {{1, 1}, {0, 0}}, -80, 340, -32, 0},
      {36, {{0, 0}}, 160, 200, 0, 0},
  };
  for (int w = 0; w < 3; ++w) {
    for (const Record& r : WaveRecords(w)) {
      const auto rule = std::find_if(std::begin(rules), std::end(rules), [&](const TypeRule& t) { return t.type == r.type; });
      // Stops here for a type without a rule, because the lines below read through the iterator.
      ASSERT_NE(rule, std::end(rules)) << "type " << r.type;
      SCOPED_TRACE("wave " + std::to_string(w + 1) + " type " + std::to_string(r.type) + " row " +
                   std::to_string(r.appearRow));
      EXPECT_TRUE(rule->motions.count({r.dx, r.dy})) << "moves by " << r.dx << "," << r.dy;
      EXPECT_TRUE(r.x >= rule->minX && r.x <= rule->maxX && r.y >= rule->minY && r.y <= rule->maxY)
          << "enters at " << r.x << "," << r.y;
    }
  }
}

// The first half-minute of a game (35 rows) teaches: enemies enter one or two at a
// time, and formations come only after it.
TEST(EnemyWaves, TheFirstHalfMinuteBringsEnemiesInOnesAndTwos) {
  std::map<int, int> together;
  for (const Record& r : WaveRecords(0)) {
    if (r.appearRow <= 35) ++together[r.appearRow];
  }
  EXPECT_GE(together.size(), 6u) << "the opening is to teach, not to stand empty";
  for (const auto& [row, n] : together) EXPECT_LE(n, 2) << n << " enemies enter together at row " << row;
}

TEST(EnemyWaves, FixedRecordsStandInTheirPlaces) {
  struct Fixed {
    int wave, position;  // 1-based; 0 names the last record
    Record values;
  };
  const Fixed fixed[] = {
      {1, 1, {0, 448, 32, -1, 0, 14, 1, 1, 6, 1}},   {1, 3, {0, 64, -32, 0, 1, 20, 1, 1, 13, 1}},
      {2, 3, {0, 120, -32, 0, 0, 29, 3, 4, 126, 1}}, {2, 61, {0, 448, 0, -1, 0, 32, 3, 4, 202, 1}},
      {2, 62, {0, 448, 0, -1, 0, 32, 3, 4, 203, 1}}, {2, 63, {0, 448, 0, -1, 0, 32, 3, 4, 204, 1}},
      {3, 1, {0, -32, 40, 1, 0, 26, 2, 1, 242, 1}},  {3, 2, {0, -64, 115, 1, 0, 26, 2, 2, 242, 1}},
      {3, 3, {0, -96, 190, 1, 0, 26, 2, 1, 242, 1}}, {3, 9, {0, -96, 140, 1, 0, 26, 2, 0, 248, 1}},
      {3, 0, {0, 120, -64, 0, 2, 20, 2, 3, 365, 1}},
  };
  for (const Fixed& f : fixed) {
    const std::vector<Record> records = WaveRecords(f.wave - 1);
    // Position 1 becomes index 0. In an empty wave, position 0 wraps round to a huge index, which
    // the assertion below catches.
    const std::size_t index = f.position ? static_cast<std::size_t>(f.position - 1) : records.size() - 1;
    ASSERT_LT(index, records.size());
    const Record& r = records[index];
    const Record& e = f.values;
    EXPECT_TRUE(r.recordType == e.recordType && r.x == e.x && r.y == e.y && r.dx == e.dx && r.dy == e.dy &&
                r.type == e.type && r.hitPoints == e.hitPoints && r.shots == e.shots &&
                r.appearRow == e.appearRow && r.active == e.active)
        << "wave " << f.wave << " record " << index + 1 << " is type " << r.type << " at " << r.x << "," << r.y
        << " row " << r.appearRow;
  }
}

// A ship drifts down with the terrain and moves by its own steps only in scroll
// frames, so it keeps its place on the map but for those steps; while any of it
// shows in the play field it must float on water, and a tank must drive on open
// land, also when a boss fight holds the scroll and the unit slides on.
TEST(EnemyWaves, ShipsStayOnWaterAndTanksOnOpenLand) {
  constexpr int kLevelHeight = kMapRows * 32;
  // Level y counts down from the top of the map, hence the turned row number. At x 70, y 40 the
  // tile is row 399, column 2, and the cell is 2 * 8 + 1 = 17. Places outside the map give '?',
  // which suits neither ships nor tanks.
  auto groundAt = [](int levelX, int levelY) -> char {
    if (levelX < 0 || levelX >= kMapColumns * 32 || levelY < 0 || levelY >= kLevelHeight) return '?';
    const int tile = TileAt(kLastRow - levelY / 32, levelX / 32);
    return Facts(tile).ground[((levelY % 32) / 4) * 8 + (levelX % 32) / 4];
  };
  for (int w = 0; w < 3; ++w) {
    for (const Record& r : WaveRecords(w)) {
      if (!IsSurfaceUnit(r.type)) continue;
      const bool ship = r.type <= 31;
      // The outer pixels of a unit are left out of the check: a ship is tested on its inner 52 by
      // 52 pixels, a tank on 24 by 24.
      const int size = ship ? 64 : 32, inset = ship ? 6 : 4;
      // Taking part starts in the scroll frame that begins row appearRow + 1.
      int scroll = 32 * (r.appearRow + 1), x = r.x, y = r.y;
      // Once fine turns false all three loops end, so a badly placed unit is reported once and not
      // for each pixel.
      bool leaving = false, fine = true;
      for (int frame = 0; fine; ++frame) {
        if (frame > 0) {
          if (leaving) break;
          // The scroll stops at the boss row while y below keeps growing, which is how a unit
          // slides over the held terrain.
          scroll = std::min(scroll + 1, 32 * kBossRows[w]);
        }
        y += 1;
        // Since y grows in every frame, each unit gets past the bottom in the end and the loop
        // finishes.
        if (y > 448) break;
        // Tested before the step, and acted on only in the next frame, so the frame in which the
        // unit leaves is still checked.
        leaving = (r.type == 29 && x < -32) || (r.type == 31 && x > 448);
        x += r.dx;
        y += r.dy;
        // Only the part inside the play field, 32 up to but not including 448 both ways, is looked
        // at; for a unit wholly outside it the range is empty.
        for (int sy = std::max(y + inset, 32); sy < std::min(y + size - inset, 448) && fine; ++sy) {
          for (int sx = std::max(x + inset, 32); sx < std::min(x + size - inset, 448) && fine; ++sx) {
            // Turns a screen place into a level place. At scroll 0 the lowest play field line,
            // 447, is the level's last line, and each scrolled line moves the view up by one.
            const char g = groundAt(sx - 32, sy + kLevelHeight - 448 - scroll);
            fine = g == (ship ? 'W' : 'L');
            EXPECT_TRUE(fine) << "wave " << w + 1 << " type " << r.type << " from " << r.x << "," << r.y << " row "
                              << r.appearRow << " meets '" << g << "' at screen " << sx << "," << sy
                              << " after " << frame << " scroll frames";
          }
        }
      }
    }
  }
}
