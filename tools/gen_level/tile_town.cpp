// The lots of the towns, drawn with cairo in tile pixels: a terrace of houses
// with its back gardens, a block of flats over its car park, the church in its
// churchyard, and a works with its fuel tanks. Each fills its tile up to the outer
// two pixels, which stay the grass that every neighbour shows.
#include <cairo.h>

#include <cmath>

#include "tools/gen_level/periodic_noise.h"
#include "tools/gen_level/tile_art_internal.h"

namespace level {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kLotEdge = 2.0, kLotEnd = 30.0;

void Fill(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b, double a = 1.0) {
  Colour(cr, r, g, b, a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

// The lot's ground, with a hedge round it or, for `walled`, a wall.
void LotGround(cairo_t* cr, double r, double g, double b, bool walled) {
  Fill(cr, kLotEdge, kLotEdge, kLotEnd - kLotEdge, kLotEnd - kLotEdge, r, g, b);
  if (walled) Colour(cr, 196, 190, 176);
  else Colour(cr, 40, 78, 34);
  cairo_set_line_width(cr, walled ? 0.6 : 1.0);
  const double inset = walled ? 0.3 : 0.5;
  cairo_rectangle(cr, kLotEdge + inset, kLotEdge + inset, kLotEnd - kLotEdge - 2 * inset, kLotEnd - kLotEdge - 2 * inset);
  cairo_stroke(cr);
}

// A pitched roof over a rectangle, its ridge along the longer side unless told;
// the slope towards the light at the top left is the brighter one.
void PitchedRoof(cairo_t* cr, cairo_t* fp, double x, double y, double w, double h, bool ridgeAcross, double r,
                 double g, double b) {
  ShadowRect(cr, x, y, w, h, 1.5);
  Footprint(fp, x, y, w, h);
  if (ridgeAcross) {
    Fill(cr, x, y, w, h / 2, r, g, b);
    Fill(cr, x, y + h / 2, w, h / 2, r * 0.68, g * 0.68, b * 0.68);
    Fill(cr, x, y + h / 2 - 0.3, w, 0.6, std::min(255.0, r * 1.2), std::min(255.0, g * 1.15), std::min(255.0, b * 1.1));
  } else {
    Fill(cr, x, y, w / 2, h, r, g, b);
    Fill(cr, x + w / 2, y, w / 2, h, r * 0.68, g * 0.68, b * 0.68);
    Fill(cr, x + w / 2 - 0.3, y, 0.6, h, std::min(255.0, r * 1.2), std::min(255.0, g * 1.15), std::min(255.0, b * 1.1));
  }
  Colour(cr, 30, 20, 18, 0.55);
  cairo_set_line_width(cr, 0.35);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

// A flat roof with its parapet lit on the sides towards the light.
void FlatRoof(cairo_t* cr, double x, double y, double w, double h, double shade) {
  Fill(cr, x, y, w, h, 168 * shade, 166 * shade, 170 * shade);
  Fill(cr, x, y, w, 0.7, 214, 212, 214);
  Fill(cr, x, y, 0.7, h, 214, 212, 214);
  Fill(cr, x, y + h - 0.7, w, 0.7, 104, 104, 112);
  Fill(cr, x + w - 0.7, y, 0.7, h, 104, 104, 112);
}

// A small box on a roof or in a yard, with its shadow.
void Box(cairo_t* cr, double x, double y, double w, double h, double r, double g, double b) {
  Fill(cr, x + 0.6, y + 0.6, w, h, 0, 0, 0, 0.32);
  Fill(cr, x, y, w, h, r, g, b);
  Fill(cr, x, y, w, 0.35, std::min(255.0, r * 1.25), std::min(255.0, g * 1.25), std::min(255.0, b * 1.25));
}

void Car(cairo_t* cr, cairo_t* fp, double x, double y, bool across, double r, double g, double b) {
  const double w = across ? 3.4 : 1.8, h = across ? 1.8 : 3.4;
  Fill(cr, x + 0.5, y + 0.5, w, h, 0, 0, 0, 0.35);
  Fill(cr, x, y, w, h, r, g, b);
  // The windscreen and the rear window.
  if (across) {
    Fill(cr, x + 0.7, y + 0.25, 0.5, h - 0.5, 40, 50, 60);
    Fill(cr, x + 2.4, y + 0.25, 0.4, h - 0.5, 40, 50, 60);
  } else {
    Fill(cr, x + 0.25, y + 0.7, w - 0.5, 0.5, 40, 50, 60);
    Fill(cr, x + 0.25, y + 2.4, w - 0.5, 0.4, 40, 50, 60);
  }
  Footprint(fp, x, y, w, h);
}

// A terrace of four houses along the street on the north side, each unit roofed
// in its own colour, with back gardens fenced apart behind.
void Terrace(cairo_t* cr, cairo_t* fp) {
  LotGround(cr, 164, 152, 132, false);  // the paved yards behind the houses
  Fill(cr, kLotEdge, kLotEdge, kLotEnd - kLotEdge, 1.6, 176, 172, 160);  // the front pavement
  // A strip of lawn at the back of each garden, mown in stripes.
  Fill(cr, 3.0, 22.0, 26.0, 7.4, 92, 138, 62);
  for (double y = 22.6; y < 29; y += 2.2) Fill(cr, 3.0, y, 26.0, 1.1, 106, 152, 70);
  static constexpr double kRoofs[4][3] = {{196, 84, 56}, {150, 96, 74}, {118, 120, 132}, {184, 70, 50}};
  for (int i = 0; i < 4; ++i) {
    const double x = 3.0 + i * 6.5;
    PitchedRoof(cr, fp, x, 3.6, 6.5, 11.0, true, kRoofs[i][0], kRoofs[i][1], kRoofs[i][2]);
    Box(cr, x + (i % 2 ? 4.6 : 1.0), 5.2, 1.1, 1.1, 120, 72, 60);  // a chimney
    // A back extension under its own small roof.
    PitchedRoof(cr, fp, x + (i % 2 ? 0.6 : 3.2), 14.6, 2.7, 3.6, false, kRoofs[i][0] * 0.9, kRoofs[i][1] * 0.9,
                kRoofs[i][2] * 0.9);
  }
  Colour(cr, 226, 220, 200);
  cairo_set_line_width(cr, 0.35);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, 3.0 + i * 6.5, 14.2);
    cairo_line_to(cr, 3.0 + i * 6.5, 29.4);
  }
  cairo_stroke(cr);
  // Garden by garden: a shed, a tree, a vegetable bed, a washing line.
  Box(cr, 4.0, 25.2, 3.2, 2.6, 132, 104, 74);
  Footprint(fp, 4.0, 25.2, 3.2, 2.6);
  Bush(cr, 12.8, 24.0, 2.6, 51);
  Fill(cr, 16.8, 21.0, 4.6, 8.0, 112, 84, 56);
  Colour(cr, 70, 128, 48);
  cairo_set_line_width(cr, 0.55);
  for (double y = 22.0; y < 28.5; y += 1.5) {
    cairo_move_to(cr, 17.2, y);
    cairo_line_to(cr, 21.0, y);
  }
  cairo_stroke(cr);
  Colour(cr, 236, 236, 230);
  cairo_set_line_width(cr, 0.3);
  cairo_move_to(cr, 23.6, 20.0);
  cairo_line_to(cr, 28.4, 26.0);
  cairo_stroke(cr);
  Bush(cr, 26.6, 27.0, 1.6, 52);
}

// A block of flats, L-shaped round its car park.
void Flats(cairo_t* cr, cairo_t* fp) {
  LotGround(cr, 128, 128, 126, true);
  // Painted bays of the car park.
  Colour(cr, 226, 226, 216);
  cairo_set_line_width(cr, 0.3);
  for (double x = 16.5; x < 29; x += 2.8) {
    cairo_move_to(cr, x, 22.5);
    cairo_line_to(cr, x, 26.2);
  }
  cairo_stroke(cr);
  ShadowRect(cr, 3.2, 3.2, 11.0, 25.6, 2.2);
  ShadowRect(cr, 14.2, 3.2, 14.6, 9.0, 2.2);
  Footprint(fp, 3.2, 3.2, 11.0, 25.6);
  Footprint(fp, 14.2, 3.2, 14.6, 9.0);
  FlatRoof(cr, 3.2, 3.2, 11.0, 25.6, 1.0);
  FlatRoof(cr, 14.2, 3.2, 14.6, 9.0, 0.94);
  Fill(cr, 14.2, 3.9, 0.7, 7.6, 168, 166, 170);  // where the wings join
  Box(cr, 5.5, 6.0, 4.0, 3.0, 120, 122, 130);    // the stairwell housing
  Box(cr, 20.0, 5.5, 2.4, 2.4, 150, 146, 136);
  Box(cr, 23.8, 5.5, 2.4, 2.4, 150, 146, 136);
  Box(cr, 6.0, 18.5, 3.0, 4.0, 120, 122, 130);
  Colour(cr, 90, 90, 96);
  cairo_arc(cr, 9.0, 13.5, 1.4, 0, 2 * kPi);  // a water tank
  cairo_fill(cr);
  Car(cr, fp, 17.0, 23.0, false, 196, 48, 40);
  Car(cr, fp, 22.6, 23.0, false, 54, 92, 170);
  Car(cr, fp, 25.4, 23.0, false, 220, 216, 200);
  Bush(cr, 22.0, 16.5, 2.8, 53);
}

// The church: a nave with its apse to the east, a transept, and the tower with its
// spire at the west end, in a churchyard of graves and yews.
void Church(cairo_t* cr, cairo_t* fp) {
  LotGround(cr, 84, 124, 58, true);
  // The gravel path from the street to the tower door, and round the church.
  Colour(cr, 196, 186, 160);
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, 3.0, 15.8);
  cairo_line_to(cr, 6.0, 15.8);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_rectangle(cr, 8.6, 9.6, 19.6, 12.4);
  cairo_stroke(cr);
  // Rows of graves.
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 7; ++i) {
      const double x = 10.0 + i * 2.5, y = row == 0 ? 4.6 : 25.6;
      Fill(cr, x + 0.35, y + 0.35, 0.9, 1.4, 0, 0, 0, 0.3);
      Fill(cr, x, y, 0.9, 1.4, 204, 200, 192);
    }
  }
  Bush(cr, 5.8, 5.8, 2.3, 54);
  Bush(cr, 5.6, 25.6, 2.5, 55);
  Bush(cr, 27.0, 27.0, 1.8, 56);
  // The apse, a half round at the east end.
  Colour(cr, 0, 0, 0, 0.38);
  cairo_arc(cr, 26.0 + 1.5, 15.8 + 1.5, 3.6, -kPi / 2, kPi / 2);
  cairo_fill(cr);
  cairo_set_source_rgba(fp, 0, 0, 0, 1);
  cairo_arc(fp, 26.0, 15.8, 3.6, -kPi / 2, kPi / 2);
  cairo_fill(fp);
  Colour(cr, 112, 116, 134);
  cairo_move_to(cr, 26.0, 15.8);
  cairo_arc(cr, 26.0, 15.8, 3.6, -kPi / 2, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
  Colour(cr, 76, 78, 92);
  cairo_move_to(cr, 26.0, 15.8);
  cairo_arc(cr, 26.0, 15.8, 3.6, 0, kPi / 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  PitchedRoof(cr, fp, 10.5, 12.2, 15.5, 7.2, true, 122, 126, 146);  // the nave
  PitchedRoof(cr, fp, 18.2, 7.4, 4.8, 16.8, false, 122, 126, 146);  // the transept
  // The tower, its spire a pyramid of four faces.
  const double tx = 3.8, ty = 12.6, ts = 6.4, cx = tx + ts / 2, cy = ty + ts / 2;
  ShadowRect(cr, tx, ty, ts, ts, 3.2);
  Footprint(fp, tx, ty, ts, ts);
  const double faces[4][3] = {{150, 154, 170}, {92, 94, 110}, {64, 66, 80}, {176, 180, 194}};
  const double corners[5][2] = {{tx, ty}, {tx + ts, ty}, {tx + ts, ty + ts}, {tx, ty + ts}, {tx, ty}};
  for (int f = 0; f < 4; ++f) {
    Colour(cr, faces[f][0], faces[f][1], faces[f][2]);
    cairo_move_to(cr, corners[f][0], corners[f][1]);
    cairo_line_to(cr, corners[f + 1][0], corners[f + 1][1]);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  Colour(cr, 236, 210, 110);
  cairo_arc(cr, cx, cy, 0.45, 0, 2 * kPi);  // the weathercock
  cairo_fill(cr);
}

void FuelTank(cairo_t* cr, cairo_t* fp, double x, double y, double r) {
  Colour(cr, 0, 0, 0, 0.4);
  cairo_arc(cr, x + 1.4, y + 1.4, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.45, y - r * 0.45, r * 0.1, x, y, r);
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
  cairo_arc(fp, x, y, r, 0, 2 * kPi);
  cairo_fill(fp);
}

// A works: a hall under a sawtooth roof, two fuel tanks in their bund and a lorry
// in the yard.
void Works(cairo_t* cr, cairo_t* fp) {
  LotGround(cr, 160, 156, 146, true);
  Colour(cr, 120, 114, 100, 0.35);  // oil stains on the concrete
  cairo_arc(cr, 9.0, 23.0, 1.6, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 14.5, 20.5, 1.0, 0, 2 * kPi);
  cairo_fill(cr);
  const double x = 3.5, y = 3.5, w = 16.5, h = 13.5;
  ShadowRect(cr, x, y, w, h, 2.0);
  Footprint(fp, x, y, w, h);
  for (int i = 0; i < 5; ++i) {
    const double sx = x + i * (w / 5);
    Fill(cr, sx, y, w / 5 - 1.0, h, 98, 142, 152);
    Fill(cr, sx + w / 5 - 1.0, y, 1.0, h, 50, 80, 90);
  }
  Colour(cr, 30, 40, 44, 0.7);
  cairo_set_line_width(cr, 0.4);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
  // The bund round the tanks.
  Colour(cr, 110, 106, 98);
  cairo_set_line_width(cr, 0.7);
  cairo_rectangle(cr, 20.8, 3.6, 8.0, 19.0);
  cairo_stroke(cr);
  FuelTank(cr, fp, 24.8, 8.0, 3.5);
  FuelTank(cr, fp, 24.8, 17.6, 3.5);
  // The lorry: cab and trailer.
  Fill(cr, 5.2, 25.2, 11.4, 3.0, 0, 0, 0, 0.35);
  Fill(cr, 4.6, 24.6, 8.6, 2.8, 206, 200, 186);
  Fill(cr, 13.5, 24.7, 2.6, 2.6, 200, 60, 44);
  Fill(cr, 15.4, 24.9, 0.5, 2.2, 40, 50, 60);
  Footprint(fp, 4.6, 24.6, 11.5, 2.8);
  Box(cr, 18.0, 24.5, 2.2, 2.2, 150, 110, 60);  // crates
  Box(cr, 18.0, 21.6, 2.2, 2.2, 150, 110, 60);
}

}  // namespace

void DrawTownLot(cairo_t* cr, cairo_t* footprint, Decor decor) {
  // Nothing, not even a shadow, may reach the grass along the edges.
  cairo_rectangle(cr, kLotEdge, kLotEdge, kLotEnd - kLotEdge, kLotEnd - kLotEdge);
  cairo_clip(cr);
  switch (decor) {
    case Decor::kHouses: Terrace(cr, footprint); break;
    case Decor::kFlats: Flats(cr, footprint); break;
    case Decor::kChurch: Church(cr, footprint); break;
    case Decor::kWorks: Works(cr, footprint); break;
    default: break;
  }
}

}  // namespace level
