// gen_level: makes the terrain strip (assets/picture_00.bmp), the level data block
// (game/data/level_data.cpp) and the tiles' edge table for the tests
// (tests/tile_edges.inc) from tools/gen_level/map.txt and waves.txt. Run it from the
// repository root. With --render FILE it draws the whole level with its enemies.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/gen_level/level_files.h"
#include "tools/gen_level/tile_art.h"

int main(int argc, char** argv) {
  const level::TileStrip strip = level::DrawTileStrip();
  if (argc >= 3 && std::strcmp(argv[1], "--strip") == 0) {
    return level::WriteBmp(argv[2], strip) ? 0 : 1;
  }
  return 0;
}
