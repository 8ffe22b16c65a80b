// The player's gunship from above, nose up, with its four rotor frames, and the
// small black shadows that follow it.
#include <cmath>
#include <tuple>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// The centre line sits at x 32 so the two cannons line up with where the bullets
// leave (24 and 34 from the left edge, 6 wide).
constexpr double kCx = 32;
constexpr double kHubY = 27;
constexpr double kBladeLength = 27;

const Col kGreen = Hex(0x84AA4C);
const Col kDarkGreen = Hex(0x4E6C30);
const Col kMetal = Hex(0x4A4E4C);
const Col kGlass = Hex(0x2E6A78);

void FuselagePath(cairo_t* cr) {
  cairo_move_to(cr, kCx, 5.5);
  cairo_curve_to(cr, kCx + 3.2, 5.5, kCx + 4.2, 8, kCx + 4.2, 11);
  cairo_curve_to(cr, kCx + 4.2, 15, kCx + 5.2, 19, kCx + 6.8, 23);
  cairo_curve_to(cr, kCx + 7.4, 28, kCx + 6.6, 34, kCx + 3.2, 39);
  cairo_line_to(cr, kCx - 3.2, 39);
  cairo_curve_to(cr, kCx - 6.6, 34, kCx - 7.4, 28, kCx - 6.8, 23);
  cairo_curve_to(cr, kCx - 5.2, 19, kCx - 4.2, 15, kCx - 4.2, 11);
  cairo_curve_to(cr, kCx - 4.2, 8, kCx - 3.2, 5.5, kCx, 5.5);
  cairo_close_path(cr);
}

void BoomPath(cairo_t* cr) {
  cairo_move_to(cr, kCx - 2.8, 36);
  cairo_line_to(cr, kCx - 1.6, 55);
  cairo_line_to(cr, kCx + 1.6, 55);
  cairo_line_to(cr, kCx + 2.8, 36);
  cairo_close_path(cr);
}

void StabiliserPath(cairo_t* cr) { RoundedRect(cr, kCx - 8.5, 46.5, 17, 3.4, 1.2); }

void WingPath(cairo_t* cr) {
  cairo_move_to(cr, kCx - 5, 23.5);
  cairo_line_to(cr, kCx - 13.5, 25);
  cairo_line_to(cr, kCx - 13.5, 29.5);
  cairo_line_to(cr, kCx - 5, 30.5);
  cairo_close_path(cr);
  cairo_move_to(cr, kCx + 5, 23.5);
  cairo_line_to(cr, kCx + 13.5, 25);
  cairo_line_to(cr, kCx + 13.5, 29.5);
  cairo_line_to(cr, kCx + 5, 30.5);
  cairo_close_path(cr);
}

void PodPath(cairo_t* cr, double x) { RoundedRect(cr, x - 2.3, 21.5, 4.6, 10.5, 2.2); }

// The blades of one frame: four blades a quarter turn apart, stepping an eighth of
// that quarter per frame so the four frames read as one smooth turn.
double BladeAngle(int frame, int blade) {
  return (frame - 1) * (M_PI / 8) + blade * (M_PI / 2) + 0.35;
}

void BladePath(cairo_t* cr, double angle, double width) {
  cairo_save(cr);
  cairo_translate(cr, kCx, kHubY);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 2, -width / 2);
  cairo_line_to(cr, kBladeLength - 1, -width * 0.42);
  cairo_arc(cr, kBladeLength - 1, 0, width * 0.42, -M_PI / 2, M_PI / 2);
  cairo_line_to(cr, 2, width / 2);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Motion blur: pale arcs trailing each blade (the rotor turns clockwise).
void DrawRotorBlur(cairo_t* cr, int frame) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int b = 0; b < 4; ++b) {
    const double a = BladeAngle(frame, b);
    const double radii[] = {25.4, 19.5};
    const double spans[] = {0.75, 0.45};
    for (int i = 0; i < 2; ++i) {
      cairo_arc(cr, kCx, kHubY, radii[i], a - 0.12 - spans[i], a - 0.12);
      cairo_set_line_width(cr, 1.2);
      SetColour(cr, Mix(Hex(0xA8AEA4), Hex(0x7E847C), i));
      cairo_stroke(cr);
    }
  }
}

void DrawBlades(cairo_t* cr, int frame) {
  for (int b = 0; b < 4; ++b) {
    const double a = BladeAngle(frame, b);
    BladePath(cr, a, 2.7);
    SetColour(cr, Hex(0x323532));
    cairo_fill(cr);
    // A lit leading edge and a yellow warning tip.
    cairo_save(cr);
    cairo_translate(cr, kCx, kHubY);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, 3, -1.3, kBladeLength - 6, 0.75);
    SetColour(cr, Hex(0xB0B6AC));
    cairo_fill(cr);
    cairo_rectangle(cr, kBladeLength - 3.2, -1.3, 2.6, 2.6);
    SetColour(cr, Hex(0xE0C030));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, kCx, kHubY, 3.1, 0, 2 * M_PI);
  FillWith(cr, Dome(kCx, kHubY, 3.1, Hex(0x5A5E5A), ScreenLight()));
  cairo_arc(cr, kCx, kHubY, 1.0, 0, 2 * M_PI);
  SetColour(cr, Hex(0x202220));
  cairo_fill(cr);
}

void DrawTailRotor(cairo_t* cr, int frame) {
  // Seen from above the tail rotor is a thin bar beside the fin; its blades swing
  // from long to short as they turn.
  const double half = (frame % 2) ? 5.5 : 2.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.2);
  if (frame % 2 == 0) {
    cairo_move_to(cr, kCx + 3.4, 53.5 - 5.5);
    cairo_line_to(cr, kCx + 3.4, 53.5 + 5.5);
    SetColour(cr, Hex(0xA0A69C));
    cairo_stroke(cr);
  }
  cairo_move_to(cr, kCx + 3.4, 53.5 - half);
  cairo_line_to(cr, kCx + 3.4, 53.5 + half);
  SetColour(cr, Hex(0x2A2C2A));
  cairo_stroke(cr);
}

void DrawBody(cairo_t* cr) {
  const Light light = ScreenLight();
  // Tail boom, stabiliser and fin.
  BoomPath(cr);
  FillWith(cr, CylinderAcross(kCx - 2.8, kCx + 2.8, kGreen, light));
  cairo_rectangle(cr, kCx - 3, 41.5, 6, 1.6);
  SetColour(cr, Hex(0xE8E8DE));
  cairo_fill(cr);
  StabiliserPath(cr);
  FillWith(cr, CylinderAlong(46.5, 49.9, kDarkGreen, light));
  RoundedRect(cr, kCx - 1.1, 49, 2.2, 8, 1);
  SetColour(cr, Scale(kDarkGreen, 0.8));
  cairo_fill(cr);

  // Stub wings with rocket pods.
  WingPath(cr);
  FillWith(cr, CylinderAlong(23.5, 30.5, kDarkGreen, light));
  for (const double x : {kCx - 13.5, kCx + 13.5}) {
    PodPath(cr, x);
    FillWith(cr, CylinderAcross(x - 2.3, x + 2.3, Hex(0x6C7064), light));
    for (const double dx : {-1.0, 1.0}) {
      cairo_arc(cr, x + dx, 23.2, 0.7, 0, 2 * M_PI);
      SetColour(cr, Hex(0x1E201C));
      cairo_fill(cr);
    }
  }

  // Wing markings: a white ring round a red centre.
  for (const double x : {kCx - 9.3, kCx + 9.3}) {
    cairo_arc(cr, x, 27.2, 2.0, 0, 2 * M_PI);
    SetColour(cr, Hex(0xF0F0E6));
    cairo_fill(cr);
    cairo_arc(cr, x, 27.2, 1.0, 0, 2 * M_PI);
    SetColour(cr, Hex(0xC82A20));
    cairo_fill(cr);
  }

  // Fuselage with its camouflage.
  FuselagePath(cr);
  FillWith(cr, CylinderAcross(kCx - 7.2, kCx + 7.2, kGreen, light));
  cairo_save(cr);
  FuselagePath(cr);
  cairo_clip(cr);
  Rng rng(7);
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kCx + rng.Uniform(-6, 6), rng.Uniform(8, 38));
    cairo_rotate(cr, rng.Uniform(0, M_PI));
    cairo_scale(cr, rng.Uniform(2.2, 3.6), rng.Uniform(1.2, 2.0));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, kDarkGreen.r, kDarkGreen.g, kDarkGreen.b, 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // Engine nacelles either side of the rotor mast, intakes forward, exhausts aft.
  for (const double x : {kCx - 4.6, kCx + 4.6}) {
    RoundedRect(cr, x - 2.3, 22, 4.6, 13.5, 2.1);
    FillWith(cr, CylinderAcross(x - 2.3, x + 2.3, Hex(0x56703A), light));
    RoundedRect(cr, x - 1.5, 22.3, 3.0, 1.8, 0.8);
    SetColour(cr, Hex(0x1C2018));
    cairo_fill(cr);
    RoundedRect(cr, x - 1.6, 33.2, 3.2, 2.6, 0.8);
    SetColour(cr, Hex(0x2A2622));
    cairo_fill(cr);
  }

  // Side cannons, then the tandem canopy: gunner forward, pilot behind and higher.
  for (const double x : {kCx - 5.2, kCx + 5.2}) {
    RoundedRect(cr, x - 0.8, 10.5, 1.6, 9.5, 0.6);
    SetColour(cr, kMetal);
    cairo_fill(cr);
  }
  for (const auto& [top, bottom, half] : {std::tuple{8.5, 15.8, 2.7}, {15.2, 22.0, 3.2}}) {
    RoundedRect(cr, kCx - half, top, half * 2, bottom - top, half * 0.9);
    cairo_pattern_t* glass = cairo_pattern_create_linear(kCx - half, top, kCx + half, bottom);
    AddStop(glass, 0, Hex(0x9AD4E0));
    AddStop(glass, 0.35, kGlass);
    AddStop(glass, 1, Hex(0x10303A));
    FillWith(cr, glass);
    RoundedRect(cr, kCx - half, top, half * 2, bottom - top, half * 0.9);
    cairo_set_line_width(cr, 0.7);
    SetColour(cr, Hex(0x26341E));
    cairo_stroke(cr);
  }
  cairo_move_to(cr, kCx - 1.8, 10.2);
  cairo_line_to(cr, kCx - 0.8, 13.2);
  cairo_move_to(cr, kCx - 2.2, 17.0);
  cairo_line_to(cr, kCx - 1.1, 20.0);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Hex(0xE8F6F8));
  cairo_stroke(cr);

  // Chin gun under the nose.
  cairo_arc(cr, kCx, 6.8, 1.6, 0, 2 * M_PI);
  SetColour(cr, kMetal);
  cairo_fill(cr);
  cairo_rectangle(cr, kCx - 0.5, 2.2, 1.0, 4);
  SetColour(cr, Hex(0x2A2C2A));
  cairo_fill(cr);
}

}  // namespace

void PaintHelicopter(cairo_t* cr, int frame, bool silhouette) {
  if (!silhouette) {
    DrawBody(cr);
    DrawTailRotor(cr, frame);
    DrawRotorBlur(cr, frame);
    DrawBlades(cr, frame);
    return;
  }
  // The shadow is half size, so thin parts are drawn thicker to survive. Each part
  // is filled on its own: parts drawn in opposite turns cancel out where they
  // overlap when filled together, which leaves holes in the solid shadow.
  SetColour(cr, Col{0, 0, 0});
  FuselagePath(cr);
  cairo_fill(cr);
  BoomPath(cr);
  cairo_fill(cr);
  StabiliserPath(cr);
  cairo_fill(cr);
  WingPath(cr);
  cairo_fill(cr);
  PodPath(cr, kCx - 13.5);
  cairo_fill(cr);
  PodPath(cr, kCx + 13.5);
  cairo_fill(cr);
  for (int b = 0; b < 4; ++b) {
    BladePath(cr, BladeAngle(frame, b), 3.6);
    cairo_fill(cr);
  }
  cairo_arc(cr, kCx, kHubY, 4, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, kCx + 2.4, 48, 2.2, 11);
  cairo_fill(cr);
}

Image Helicopter(int frame, bool shadow) {
  if (!shadow) {
    Canvas c(60, 60);
    PaintHelicopter(c.cr(), frame, false);
    Image img = c.Reduce(Kind::Keyed);
    // A near-black outline round the airframe and blades, but not round the pale
    // blur of the turning rotors, which would turn into dark scratches.
    Canvas solid(60, 60);
    DrawBody(solid.cr());
    DrawBlades(solid.cr(), frame);
    DarkenRim(img, solid.Reduce(Kind::Keyed), 0.3);
    return img;
  }
  Canvas c(32, 32);
  cairo_translate(c.cr(), 0, 2);
  cairo_scale(c.cr(), 0.5, 0.5);
  PaintHelicopter(c.cr(), frame, true);
  return c.Reduce(Kind::Shadow);
}

}  // namespace art
