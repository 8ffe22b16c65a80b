// Shared between the files that paint the tiles: colours, the 4x canvas and the
// decorations drawn with cairo over the ground.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "tools/gen_level/tile_set.h"

namespace level {

// Tiles are painted at four times their size and then reduced.
constexpr int kScale = 4;
constexpr int kCanvas = kTileSize * kScale;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// The decorations of decor tiles, drawn on the tile's 4x cairo canvas (units are
// 4x pixels), with what they build marked on `footprint`, an A8 canvas of the same
// size. Each stays clear of the 4-pixel margin along the tile's edges (a town lot of
// the outer two pixels), so that the edges stay those of plain ground.
void DrawDecorOn(cairo_t* cr, cairo_t* footprint, Decor decor);

// One lot of a town (houses, flats, church, works), drawn as DrawDecorOn draws,
// but out to two pixels from the edges, so that a street block reads as built-up
// ground with only a hedge's width of grass between lots.
void DrawTownLot(cairo_t* cr, cairo_t* footprint, Decor decor);

// Drawing helpers, in tile pixels. Colours are 0..255.
void Colour(cairo_t* cr, double r, double g, double b, double a = 1.0);
// A building's shadow, thrown to the bottom right, away from the light.
void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double offset);
// Marks a rectangle as built on.
void Footprint(cairo_t* fp, double x, double y, double w, double h);
// A closed, slightly irregular round path.
void Blob(cairo_t* cr, double cx, double cy, double r, std::uint32_t seed, double wobble);
// A bush or a tree crown with its shadow.
void Bush(cairo_t* cr, double x, double y, double r, std::uint32_t seed);

}  // namespace level
