// The ridge lines of the mountain tiles. Crests cross every tile from the bottom
// left to the top right, one through its middle and two past its other corners,
// straight in the bands along the edges, so that they run on from tile to tile;
// inside, each tile bends, raises and lowers its middle crest in its own way and
// adds ribs, a gully or a summit, so that a range built from the tiles shows
// crests and valleys that wind on without repeating.
#pragma once

#include <vector>

#include "tools/gen_level/tile_set.h"

namespace level {

struct RidgePoint {
  float x, y, height;
};

class MountainRidges {
 public:
  explicit MountainRidges(const TileKind& kind);

  // The lie of the rock at a point of the tile: kBase on the open slopes, about 1
  // on a crest (more towards a summit), less down a gully. Within three pixels of
  // an edge it is the same in every tile, so neighbouring tiles agree along their
  // shared edge (the painter fades it out where the mountain ends).
  float Height(float x, float y) const;
  static constexpr float kBase = 0.45f;

  // The crests alone: 0 away from them, 1 on one.
  float Crests(float x, float y) const;

 private:
  float AlongEdges(float x, float y) const;
  float Inside(float x, float y) const;
  float Gullies(float x, float y) const;

  std::vector<std::vector<RidgePoint>> lines_;
  std::vector<std::vector<RidgePoint>> gullies_;  // height: depth, kept off the edges
};

}  // namespace level
