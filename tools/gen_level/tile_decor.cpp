// The things that stand on the ground of a few tiles: flowers, sand, rocks in the
// surf, and the drawing helpers that the buildings of the towns share.
#include <cairo.h>

#include <cmath>

#include "tools/gen_level/periodic_noise.h"
#include "tools/gen_level/tile_art_internal.h"

namespace level {

namespace {

// DrawDecorOn puts both contexts into tile pixels, 0 to 32 across, and hands over to one drawing
// per decor. The drawings share the context's source colour, line width and path, so each sets
// what it needs before it paints. Only the town lots receive the footprint; flowers, sand and sea
// rocks mark nothing as built on.
constexpr double kPi = 3.14159265358979;

}  // namespace

void Colour(cairo_t* cr, double r, double g, double b, double a) {
  cairo_set_source_rgba(cr, r / 255, g / 255, b / 255, a);
}

// Shadows fall to the bottom right, away from the light.
void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double offset) {
  Colour(cr, 0, 0, 0, 0.38);
  cairo_rectangle(cr, x + offset, y + offset, w, h);
  cairo_fill(cr);
}

void Footprint(cairo_t* fp, double x, double y, double w, double h) {
  // An A8 surface keeps only alpha, so opaque paint is what counts: PaintTile reads values above
  // 127 as 'B'.
  cairo_set_source_rgba(fp, 0, 0, 0, 1);
  cairo_rectangle(fp, x, y, w, h);
  cairo_fill(fp);
}

// Only adds a path; the caller fills, strokes or clips it. The same seed gives the same outline,
// which lets a shadow match its shape.
void Blob(cairo_t* cr, double cx, double cy, double r, std::uint32_t seed, double wobble) {
  constexpr int kPoints = 14;
  for (int i = 0; i <= kPoints; ++i) {
    const double a = 2 * kPi * i / kPoints;
    // The last point wraps to index 0, so the outline closes without a step. With r 9.5 and wobble
    // 0.2 the radius runs from 7.6 to 11.4, which about centre 16 stays beyond the 4-pixel margin.
    const double rr = r * (1 - wobble + 2 * wobble * Hash01(seed, static_cast<std::uint32_t>(i % kPoints)));
    const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Bush(cairo_t* cr, double x, double y, double r, std::uint32_t seed) {
  Colour(cr, 0, 0, 0, 0.35);
  Blob(cr, x + 1.3, y + 1.3, r, seed, 0.15);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.1);
  cairo_pattern_add_color_stop_rgb(g, 0, 110 / 255.0, 160 / 255.0, 66 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 48 / 255.0, 100 / 255.0, 40 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 22 / 255.0, 58 / 255.0, 26 / 255.0);
  cairo_set_source(cr, g);
  Blob(cr, x, y, r, seed, 0.15);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only ours.
  cairo_pattern_destroy(g);
}

namespace {

void Flowers(cairo_t* cr) {
  static constexpr double kColours[][3] = {{230, 70, 60}, {245, 220, 80}, {245, 245, 240}, {200, 120, 220}};
  for (std::uint32_t i = 0; i < 46; ++i) {
    // Centres fall between 6 and 26, which keeps the dots off the tile's margin.
    const double x = 6 + 20 * Hash01(i, 11), y = 6 + 20 * Hash01(i, 12);
    const auto& c = kColours[i % 4];
    Colour(cr, c[0], c[1], c[2]);
    cairo_arc(cr, x, y, 0.55, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void SandPatch(cairo_t* cr) {
  Colour(cr, 214, 194, 140);
  Blob(cr, 16, 16, 9.5, 21, 0.2);
  cairo_fill(cr);
  Colour(cr, 176, 150, 100, 0.8);
  cairo_set_line_width(cr, 0.5);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(cr, 10, 16 + i * 2.2);
    cairo_curve_to(cr, 14, 14.5 + i * 2.2, 18, 17.5 + i * 2.2, 22, 16 + i * 2.2);
  }
  cairo_save(cr);
  Blob(cr, 16, 16, 8.5, 21, 0.2);
  cairo_clip(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
}

// Painted back to front: a pale ring, a dark base, then lighter layers shifted towards the light
// at the top left.
void Rock(cairo_t* cr, double x, double y, double r, std::uint32_t seed) {
  Colour(cr, 236, 244, 244, 0.55);
  cairo_set_line_width(cr, 1.0);
  Blob(cr, x, y, r + 1.2, seed, 0.2);
  cairo_stroke(cr);
  Colour(cr, 70, 66, 62);
  Blob(cr, x + 0.6, y + 0.6, r, seed, 0.25);
  cairo_fill(cr);
  Colour(cr, 150, 144, 136);
  Blob(cr, x - 0.3, y - 0.3, r * 0.85, seed, 0.25);
  cairo_fill(cr);
  Colour(cr, 196, 190, 180);
  Blob(cr, x - 0.9, y - 0.9, r * 0.4, seed + 7, 0.2);
  cairo_fill(cr);
}

void SeaRocks(cairo_t* cr) {
  Rock(cr, 11, 12, 3.4, 31);
  Rock(cr, 20, 19, 2.6, 32);
  Rock(cr, 13, 23, 1.6, 33);
}

}  // namespace

void DrawDecorOn(cairo_t* cr, cairo_t* footprint, Decor decor) {
  // Scales multiply, so each context may pass through here only once.
  cairo_scale(cr, kScale, kScale);
  cairo_scale(footprint, kScale, kScale);
  switch (decor) {
    case Decor::kFlowers: Flowers(cr); break;
    case Decor::kSandPatch: SandPatch(cr); break;
    case Decor::kSeaRocks: SeaRocks(cr); break;
    case Decor::kHouses:
    case Decor::kFlats:
    case Decor::kChurch:
    case Decor::kWorks: DrawTownLot(cr, footprint, decor); break;
    case Decor::kNone:
    case Decor::kPeak:
    case Decor::kRidgesTurned: break;
  }
}

}  // namespace level
