// The things that stand on the ground of a few tiles: bushes, flowers, rocks in
// the surf and the buildings of the towns, drawn with cairo in tile pixels.
#include <cairo.h>

#include <cmath>

#include "tools/gen_level/periodic_noise.h"
#include "tools/gen_level/tile_art_internal.h"

namespace level {

namespace {

constexpr double kPi = 3.14159265358979;

// Red, green and blue come in as 0 to 255 and are divided down for cairo; alpha is already 0 to 1.
// The colour stays the source until the next call, so it also replaces a gradient set before.
void Colour(cairo_t* cr, double r, double g, double b, double a = 1.0) {
  cairo_set_source_rgba(cr, r / 255, g / 255, b / 255, a);
}

// Shadows fall to the bottom right, away from the light.
void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double offset) {
  Colour(cr, 0, 0, 0, 0.38);
  cairo_rectangle(cr, x + offset, y + offset, w, h);
  cairo_fill(cr);
}

void Footprint(cairo_t* fp, double x, double y, double w, double h) {
  // The footprint is an A8 canvas, so only the alpha counts. PaintTile takes a sample as building
  // when it is above 127, hence the full alpha.
  cairo_set_source_rgba(fp, 0, 0, 0, 1);
  cairo_rectangle(fp, x, y, w, h);
  cairo_fill(fp);
}

// Only adds a closed outline to the current path; the caller fills, strokes or clips it. The same
// seed and wobble give the same outline at any place and size, which lets a shadow match its body.
void Blob(cairo_t* cr, double cx, double cy, double r, std::uint32_t seed, double wobble) {
  constexpr int kPoints = 14;
  for (int i = 0; i <= kPoints; ++i) {
    const double a = 2 * kPi * i / kPoints;
    // With hash values from 0 to 1 the radius runs from r * (1 - wobble) to r * (1 + wobble): 7.6
    // to 11.4 for r 9.5 and wobble 0.2. The modulo gives the last point the first one's radius, so
    // the outline closes without a step.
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
  // The inner circle sits up and to the left of the centre, so the bright end of the gradient
  // faces the light.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.1);
  cairo_pattern_add_color_stop_rgb(g, 0, 110 / 255.0, 160 / 255.0, 66 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 48 / 255.0, 100 / 255.0, 40 / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, 22 / 255.0, 58 / 255.0, 26 / 255.0);
  cairo_set_source(cr, g);
  Blob(cr, x, y, r, seed, 0.15);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this only gives up ours.
  cairo_pattern_destroy(g);
}

void Bushes(cairo_t* cr) {
  Bush(cr, 9.5, 10, 3.4, 1);
  Bush(cr, 21, 8.5, 2.6, 2);
  Bush(cr, 15, 21, 3.8, 3);
  Bush(cr, 24, 22.5, 2.3, 4);
  Colour(cr, 150, 142, 120);
  cairo_arc(cr, 7.5, 23, 0.9, 0, 2 * kPi);
  // Filling also clears the path. Without it the next arc would be joined to this one by a line.
  cairo_fill(cr);
  cairo_arc(cr, 25.5, 14, 0.7, 0, 2 * kPi);
  cairo_fill(cr);
}

void Flowers(cairo_t* cr) {
  static constexpr double kColours[][3] = {{230, 70, 60}, {245, 220, 80}, {245, 245, 240}, {200, 120, 220}};
  for (std::uint32_t i = 0; i < 46; ++i) {
    // Positions hang on the index alone, so every run draws the same flowers. Centres from 6 to 26
    // with a radius of 0.55 keep the dots clear of the tile's margin.
    const double x = 6 + 20 * Hash01(i, 11), y = 6 + 20 * Hash01(i, 12);
    const auto& c = kColours[i % 4];
    Colour(cr, c[0], c[1], c[2]);
    cairo_arc(cr, x, y, 0.55, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void SandPatch(cairo_t* cr) {
  Colour(cr, 214, 194, 140);
  // At most 9.5 * 1.2 = 11.4 from the centre, so the patch stays within 4.6 to 27.4.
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

// Painted from the outside in: a pale ring, the dark body, then two lighter layers shifted towards
// the light. The dark and middle layers share seed and wobble, so the dark one shows as a rim at
// the lower right.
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

// A house with a gable roof: the half facing the light is the brighter one.
void House(cairo_t* cr, cairo_t* fp, double x, double y, double w, double h, bool ridgeAcross,
           double r, double g, double b) {
  // The shadow goes down first and the roof covers all but a strip 1.6 wide at the right and
  // bottom. The footprint takes the house without its shadow.
  ShadowRect(cr, x, y, w, h, 1.6);
  Footprint(fp, x, y, w, h);
  if (ridgeAcross) {
    Colour(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h / 2);
    cairo_fill(cr);
    Colour(cr, r * 0.72, g * 0.72, b * 0.72);
    cairo_rectangle(cr, x, y + h / 2, w, h / 2);
    cairo_fill(cr);
    Colour(cr, r * 1.15, g * 1.1, b * 1.05);
    // A strip 0.7 wide centred on the ridge, painted after both halves so that it covers their
    // seam.
    cairo_rectangle(cr, x, y + h / 2 - 0.35, w, 0.7);
    cairo_fill(cr);
  } else {
    Colour(cr, r, g, b);
    cairo_rectangle(cr, x, y, w / 2, h);
    cairo_fill(cr);
    Colour(cr, r * 0.72, g * 0.72, b * 0.72);
    cairo_rectangle(cr, x + w / 2, y, w / 2, h);
    cairo_fill(cr);
    Colour(cr, r * 1.15, g * 1.1, b * 1.05);
    cairo_rectangle(cr, x + w / 2 - 0.35, y, 0.7, h);
    cairo_fill(cr);
  }
  // Tiles of the roof as faint lines.
  Colour(cr, 0, 0, 0, 0.18);
  cairo_set_line_width(cr, 0.3);
  // The lines run parallel to the ridge, 1.2 apart: a depth of 8.5 gets seven, the last at 8.4.
  for (double t = 1.2; t < (ridgeAcross ? h : w); t += 1.2) {
    if (ridgeAcross) {
      cairo_move_to(cr, x, y + t);
      cairo_line_to(cr, x + w, y + t);
    } else {
      cairo_move_to(cr, x + t, y);
      cairo_line_to(cr, x + t, y + h);
    }
  }
  cairo_stroke(cr);
  Colour(cr, 40, 24, 20, 0.6);
  cairo_set_line_width(cr, 0.4);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

// A paved lot reaching almost to the tile's edges, so that a row of lots reads as
// a built-up street block with a strip of lawn between neighbours.
void Lot(cairo_t* cr, double r, double g, double b) {
  Colour(cr, r, g, b);
  cairo_rectangle(cr, 3.5, 3.5, 25, 25);
  cairo_fill(cr);
  Colour(cr, r * 0.8, g * 0.8, b * 0.8);
  cairo_set_line_width(cr, 0.6);
  // Half the line's width is 0.3, so the border's outer side falls exactly on the lot's edge, at
  // 3.5 and 28.5.
  cairo_rectangle(cr, 3.8, 3.8, 24.4, 24.4);
  cairo_stroke(cr);
}

void Houses(cairo_t* cr, cairo_t* fp) {
  // Gardens and paths first, the houses over them.
  Colour(cr, 118, 94, 60);
  cairo_rectangle(cr, 18.5, 18, 9, 9.5);
  cairo_fill(cr);
  Colour(cr, 70, 122, 50);
  cairo_set_line_width(cr, 0.6);
  for (double y = 19; y < 27; y += 1.6) {
    cairo_move_to(cr, 19, y);
    cairo_line_to(cr, 27, y);
  }
  cairo_stroke(cr);
  Colour(cr, 192, 186, 170);
  // The upper houses end at 13 and their shadows at 14.6, just short of this path at 15.
  cairo_rectangle(cr, 4, 15, 24, 1.8);
  cairo_rectangle(cr, 14.5, 17, 1.8, 11);
  cairo_fill(cr);
  Colour(cr, 34, 80, 32);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, 4, 27.8);
  cairo_line_to(cr, 14, 27.8);
  cairo_stroke(cr);
  House(cr, fp, 4.5, 4.5, 10, 8.5, true, 204, 88, 58);
  House(cr, fp, 17.5, 4, 10, 9, false, 170, 96, 68);
  House(cr, fp, 4.5, 18.5, 8.5, 7.5, false, 190, 74, 54);
  Bush(cr, 24, 15.2, 1.4, 41);
}

void Block(cairo_t* cr, cairo_t* fp) {
  Lot(cr, 150, 148, 140);
  Colour(cr, 84, 84, 90);
  cairo_rectangle(cr, 4.5, 22.5, 23, 5.5);
  cairo_fill(cr);
  Colour(cr, 222, 222, 212);
  cairo_set_line_width(cr, 0.4);
  for (double x = 6.5; x < 27; x += 3) {
    cairo_move_to(cr, x, 22.8);
    cairo_line_to(cr, x, 25.4);
  }
  cairo_stroke(cr);
  const double x = 4.5, y = 4.5, w = 21, h = 16;
  // The shadow ends at 4.5 + 16 + 2 = 22.5, where the dark strip begins. A taller building would
  // throw it onto the strip.
  ShadowRect(cr, x, y, w, h, 2.0);
  Footprint(fp, x, y, w, h);
  Colour(cr, 164, 162, 168);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  Colour(cr, 204, 202, 206);
  cairo_rectangle(cr, x, y, w, 0.8);
  cairo_rectangle(cr, x, y, 0.8, h);
  cairo_fill(cr);
  Colour(cr, 104, 104, 112);
  // Dark edges come after the light ones and so win the two corners where they meet.
  cairo_rectangle(cr, x, y + h - 0.8, w, 0.8);
  cairo_rectangle(cr, x + w - 0.8, y, 0.8, h);
  cairo_fill(cr);
  // Rooftop plant, a stairwell and a water tank.
  Colour(cr, 0, 0, 0, 0.3);
  cairo_rectangle(cr, 8.6, 8.6, 5, 3.5);
  cairo_rectangle(cr, 18.6, 13.6, 4.5, 4.5);
  cairo_fill(cr);
  Colour(cr, 122, 124, 130);
  cairo_rectangle(cr, 8, 8, 5, 3.5);
  cairo_fill(cr);
  Colour(cr, 186, 178, 160);
  cairo_rectangle(cr, 18, 13, 4.5, 4.5);
  cairo_fill(cr);
  Colour(cr, 92, 92, 98);
  cairo_arc(cr, 11, 16, 1.5, 0, 2 * kPi);
  cairo_fill(cr);
}

void Factory(cairo_t* cr, cairo_t* fp) {
  Lot(cr, 160, 156, 146);
  const double x = 4.5, y = 4.5, w = 22, h = 14;
  ShadowRect(cr, x, y, w, h, 2.0);
  Footprint(fp, x, y, w, h);
  // A sawtooth roof: bright faces towards the light, dark ones away.
  for (int i = 0; i < 7; ++i) {
    // Each of the seven strips is 22 / 7, about 3.14 wide: 2.14 bright, then 1.0 dark on its
    // right.
    const double sx = x + i * (w / 7);
    Colour(cr, 98, 142, 152);
    cairo_rectangle(cr, sx, y, w / 7 - 1.0, h);
    cairo_fill(cr);
    Colour(cr, 50, 80, 90);
    cairo_rectangle(cr, sx + w / 7 - 1.0, y, 1.0, h);
    cairo_fill(cr);
  }
  Colour(cr, 30, 40, 44, 0.7);
  cairo_set_line_width(cr, 0.4);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  // The chimney, a round stack seen from above.
  Colour(cr, 0, 0, 0, 0.4);
  cairo_arc(cr, 24.4, 24.4, 2.7, 0, 2 * kPi);
  cairo_fill(cr);
  Colour(cr, 150, 80, 60);
  cairo_arc(cr, 23.2, 23.2, 2.7, 0, 2 * kPi);
  cairo_fill(cr);
  Colour(cr, 30, 26, 24);
  cairo_arc(cr, 23.2, 23.2, 1.4, 0, 2 * kPi);
  cairo_fill(cr);
  // A square around the round stack. It covers 3.5 x 3.5 of the ground cell from 20 to 24, 12.25
  // of 16 pixels, so that cell counts as building; the cells beyond 24 get less than half from it.
  Footprint(fp, 20.5, 20.5, 5.5, 5.5);
  // Crates in the yard.
  for (int i = 0; i < 3; ++i) {
    Colour(cr, 0, 0, 0, 0.3);
    // Crates are 2.6 wide and 3.6 apart, so a shadow shifted by 0.6 fits in the gap. They leave no
    // footprint.
    cairo_rectangle(cr, 6.1 + i * 3.6, 22.6, 2.6, 2.6);
    cairo_fill(cr);
    Colour(cr, 150, 110, 60);
    cairo_rectangle(cr, 5.5 + i * 3.6, 22, 2.6, 2.6);
    cairo_fill(cr);
  }
}

void Tank(cairo_t* cr, cairo_t* fp, double x, double y, double r) {
  Colour(cr, 0, 0, 0, 0.4);
  cairo_arc(cr, x + 1.4, y + 1.4, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.45, y - r * 0.45, r * 0.1, x, y, r);
  // These stops are already 0 to 1, unlike the values given to Colour.
  cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.96, 0.94);
  cairo_pattern_add_color_stop_rgb(g, 0.6, 0.72, 0.72, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.42, 0.44);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Colour(cr, 60, 60, 64, 0.8);
  cairo_set_line_width(cr, 0.4);
  cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_source_rgba(fp, 0, 0, 0, 1);
  // The footprint is the tank's own circle, without the shadow.
  cairo_arc(fp, x, y, r, 0, 2 * kPi);
  cairo_fill(fp);
}

void Depot(cairo_t* cr, cairo_t* fp) {
  Lot(cr, 174, 170, 160);
  Colour(cr, 90, 86, 80);
  cairo_set_line_width(cr, 0.6);
  // The loop runs through or close to the tanks' centres and is drawn before them, so only the
  // stretches between tanks stay visible.
  cairo_move_to(cr, 10, 10);
  cairo_line_to(cr, 21, 10);
  cairo_line_to(cr, 21, 21);
  cairo_line_to(cr, 10, 21);
  cairo_close_path(cr);
  cairo_stroke(cr);
  Tank(cr, fp, 10, 10, 5.0);
  Tank(cr, fp, 21.5, 10, 4.4);
  Tank(cr, fp, 10, 21.5, 4.4);
  Tank(cr, fp, 21, 21, 5.0);
}

}  // namespace

void DrawDecorOn(cairo_t* cr, cairo_t* footprint, Decor decor) {
  // From here one unit is one tile pixel, line widths included. The scale is never undone, so both
  // contexts must come in fresh, as PaintTile makes them; a second call on the same pair would
  // scale by 16.
  cairo_scale(cr, kScale, kScale);
  cairo_scale(footprint, kScale, kScale);
  switch (decor) {
    // The first four get no footprint, so under them the ground cells keep the class the painter
    // gave.
    case Decor::kBushes: Bushes(cr); break;
    case Decor::kFlowers: Flowers(cr); break;
    case Decor::kSandPatch: SandPatch(cr); break;
    case Decor::kSeaRocks: SeaRocks(cr); break;
    case Decor::kHouses: Houses(cr, footprint); break;
    case Decor::kBlock: Block(cr, footprint); break;
    case Decor::kFactory: Factory(cr, footprint); break;
    case Decor::kDepot: Depot(cr, footprint); break;
    // Nothing to draw: PaintTile does not call for these two, and the peak's summit is part of the
    // ground that TilePainter works out.
    case Decor::kNone:
    case Decor::kPeak: break;
  }
}

}  // namespace level
