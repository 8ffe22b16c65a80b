// Draws the terrain strip, picture 0: every tile of the tile set side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace level {

struct TileStrip {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width x height x 3, top row first
  // Per tile, what covers each 4x4-pixel cell (8 x 8 cells, top row first):
  // 'W' water, 'L' open land (grass, sand, road), 'F' forest, 'M' mountain,
  // 'B' a building or a bridge deck.
  std::vector<std::string> ground;
};

constexpr int kGroundCells = 8;
constexpr int kGroundCellPixels = 4;

TileStrip DrawTileStrip();

}  // namespace level
