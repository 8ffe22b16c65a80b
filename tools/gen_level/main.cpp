// gen_level: makes the terrain strip (assets/picture_00.bmp), the level data block
// (game/data/level_data.cpp) and the tiles' edge table for the tests
// (tests/tile_edges.inc) from tools/gen_level/map.txt and waves.txt. Run it from the
// repository root. With --render FILE it draws the whole level with its enemies
// instead; with --preview FIRST LAST FILE a stretch of rows at full size; with
// --strip FILE only the tile strip.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/level_data.h"
#include "tools/gen_level/level_files.h"
#include "tools/gen_level/level_render.h"
#include "tools/gen_level/surface_check.h"
#include "tools/gen_level/terrain_map.h"
#include "tools/gen_level/tile_set.h"
#include "tools/gen_level/tile_art.h"
#include "tools/gen_level/waves.h"

namespace {

constexpr int kBossTable[27] = {190, -128, 0, 1, 50, 25, 45, 45, 55,  //
                                190, -128, 0, 1, 80, 40, 45, 45, 55,  //
                                448, 150, -1, 0, 120, 60, 123, 30, 70};

bool Report(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  return errors.empty();
}

// Each enemy where it enters: its screen place in the first frame it takes part,
// when row appearRow + 1 has just begun, taken into level pixels.
std::vector<level::LevelMarker> Markers(const std::vector<level::Wave>& waves) {
  std::vector<level::LevelMarker> markers;
  for (const level::Wave& w : waves) {
    for (const level::SpawnRecord& r : w.records) {
      level::LevelMarker m;
      m.wave = w.number;
      m.x = r.x - 32;
      m.y = r.y + (level::kRows * level::kTileSize - 448) - 32 * (r.appearRow + 1);
      m.size = r.type >= 32 ? 32 : 64;
      m.type = r.type;
      m.dx = r.dx;
      m.dy = r.dy;
      markers.push_back(m);
    }
  }
  return markers;
}

}  // namespace

int main(int argc, char** argv) {
  const level::TileStrip strip = level::DrawTileStrip();
  if (argc >= 3 && std::strcmp(argv[1], "--strip") == 0) return level::WriteBmp(argv[2], strip) ? 0 : 1;
  std::vector<std::string> errors;
  const level::TerrainMap map = level::ReadTerrainMap("tools/gen_level/map.txt", &errors);
  if (!Report(errors)) return 1;
  const std::vector<level::Wave> waves = level::ReadWaves("tools/gen_level/waves.txt", &errors);
  if (!Report(errors)) return 1;
  const std::vector<level::LevelMarker> markers = Markers(waves);
  if (argc >= 5 && std::strcmp(argv[1], "--preview") == 0) {
    return level::RenderLevel(argv[4], map, strip, markers, std::atoi(argv[2]), std::atoi(argv[3]), 1) ? 0 : 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--render") == 0) {
    return level::RenderLevel(argv[2], map, strip, markers, 0, level::kRows - 1, 2) ? 0 : 1;
  }
  level::CheckWaves(waves, &errors);
  level::CheckSurfaceUnits(waves, map, strip, &errors);
  if (!Report(errors)) return 1;

  std::vector<std::int32_t> block;
  for (int v : level::TileMapValues(map)) block.push_back(v);
  block.insert(block.end(), kBossTable, kBossTable + 27);
  for (const level::Wave& w : waves) {
    for (int v : level::WaveValues(w)) block.push_back(v);
  }
  if (block.size() != static_cast<std::size_t>(kLevelDataSize)) {
    std::fprintf(stderr, "the level data holds %zu values, not %d\n", block.size(), kLevelDataSize);
    return 1;
  }
  const bool ok = level::WriteBmp("assets/picture_00.bmp", strip) &&
                  level::WriteLevelDataSource("game/data/level_data.cpp", block) &&
                  level::WriteTileEdges("tests/tile_edges.inc", strip);
  if (!ok) std::fprintf(stderr, "could not write the generated files (run from the repository root)\n");
  return ok ? 0 : 1;
}
