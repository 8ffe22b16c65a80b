// gen_level: makes the terrain strip (assets/picture_00.bmp), the level data block
// (game/data/level_data.cpp) and the tiles' edge table for the tests
// (tests/tile_edges.inc) from tools/gen_level/map.txt and waves.txt. Run it from the
// repository root. With --render FILE it draws the whole level with its enemies;
// with --preview FIRST LAST FILE a stretch of rows at full size.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/gen_level/level_files.h"
#include "tools/gen_level/level_render.h"
#include "tools/gen_level/terrain_map.h"
#include "tools/gen_level/tile_art.h"

namespace {

bool Report(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  return errors.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const level::TileStrip strip = level::DrawTileStrip();
  std::vector<std::string> errors;
  const level::TerrainMap map = level::ReadTerrainMap("tools/gen_level/map.txt", &errors);
  if (!Report(errors)) return 1;
  std::vector<level::LevelMarker> markers;
  if (argc >= 5 && std::strcmp(argv[1], "--preview") == 0) {
    return level::RenderLevel(argv[4], map, strip, markers, std::atoi(argv[2]), std::atoi(argv[3]), 1) ? 0 : 1;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--render") == 0) {
    return level::RenderLevel(argv[2], map, strip, markers, 0, level::kRows - 1, 2) ? 0 : 1;
  }
  return 0;
}
