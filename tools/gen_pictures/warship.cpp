// The warship of the third stage, bow to the left: intact, damaged and wrecked.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

const Col kShipGrey = Hex(0x7C838A);
const Col kTeak = Hex(0xA48C66);

// Only builds the path, symmetric about y = 30.5 and running from x = 2 to 244.5. The hull, the
// deck and the bow wave all use it, so its limits have to suit the 247x61 canvas.
void WarshipHullPath(cairo_t* cr) {
  cairo_move_to(cr, 2, 30.5);
  cairo_curve_to(cr, 20, 14, 48, 5.5, 80, 5);
  cairo_line_to(cr, 214, 5);
  cairo_curve_to(cr, 236, 5.5, 244, 14, 244.5, 30.5);
  cairo_curve_to(cr, 244, 47, 236, 55.5, 214, 56);
  cairo_line_to(cr, 80, 56);
  cairo_curve_to(cr, 48, 55.5, 20, 47, 2, 30.5);
  cairo_close_path(cr);
}

// A main turret at (x, 30.5) with three barrels toward dir (-1 bow, +1 stern).
void MainTurret(cairo_t* cr, double x, double size, int dir, const Light& l) {
  // The hull's centre line; the turrets sit on it.
  const double y = 30.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const double dy : {-3.6, 0.0, 3.6}) {
    // Each barrel runs from 16 beyond the turret's front back to half its size from the centre,
    // where the house drawn later covers the end. For x = 58, size 11 and dir -1 that is 31 to
    // 52.5.
    cairo_rectangle(cr, dir < 0 ? x - size - 16 : x + size * 0.5, y + dy - 0.9, size * 0.5 + 16, 1.8);
    FillWith(cr, CylinderAlong(y + dy - 0.9, y + dy + 0.9, Hex(0x60666C), l));
    // The muzzle band takes the outermost 2 units, so its left edge differs between the two
    // directions.
    cairo_rectangle(cr, dir < 0 ? x - size - 16 : x + size + 14, y + dy - 1.2, 2, 2.4);
    SetColour(cr, Hex(0x3A3E42));
    cairo_fill(cr);
  }
  // The turret house: a sloped face toward the guns, flat at the back.
  const double f = dir < 0 ? -1 : 1;
  ShadowRect(cr, x - size * 0.8, y - size * 0.62, size * 1.6, size * 1.24, 2);
  // The factor f mirrors the outline: at x = 58, size 11 and f = -1 the front lies at 47 and the
  // back at 64.6.
  cairo_move_to(cr, x - f * size * 0.6, y - size * 0.62);
  cairo_line_to(cr, x + f * size * 0.55, y - size * 0.62);
  cairo_line_to(cr, x + f * size, y - size * 0.32);
  cairo_line_to(cr, x + f * size, y + size * 0.32);
  cairo_line_to(cr, x + f * size * 0.55, y + size * 0.62);
  cairo_line_to(cr, x - f * size * 0.6, y + size * 0.62);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x3C4248));
  // Preserving the path leaves the outline in place for the shaded fill; a plain fill would clear
  // it.
  cairo_fill_preserve(cr);
  FillWith(cr, CylinderAlong(y - size * 0.62, y + size * 0.62, Hex(0x9AA1A8), l));
  cairo_rectangle(cr, x - f * size * 0.35 - 1.5, y - size * 0.4, 3, 2.5);
  SetColour(cr, Hex(0x50565C));
  cairo_fill(cr);
  cairo_arc(cr, x - f * size * 0.3, y + size * 0.32, 1.3, 0, 2 * M_PI);
  SetColour(cr, Hex(0x50565C));
  cairo_fill(cr);
}

void SecondaryGun(cairo_t* cr, double x, double y, int side, const Light& l) {
  cairo_move_to(cr, x - 0.8, y);
  cairo_line_to(cr, x - 0.8, y + side * 7);
  cairo_move_to(cr, x + 0.8, y);
  cairo_line_to(cr, x + 0.8, y + side * 7);
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Hex(0x3A3E42));
  cairo_stroke(cr);
  ShadowDisc(cr, x, y, 3.2, 1.2);
  cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
  FillWith(cr, Dome(x, y, 3.2, Hex(0x8E959C), l));
}

// Paints strictly from the bottom up, hull, deck, turrets, then superstructure, since each layer
// hides parts of the one before. Moving a block changes what covers what.
void DrawWarship(cairo_t* cr) {
  const Light l = ScreenLight();
  WarshipHullPath(cr);
  SetColour(cr, Hex(0x4A5158));
  cairo_fill(cr);
  // Teak deck inside the grey gunwale, planks running fore and aft.
  cairo_save(cr);
  // Scales about the hull's own centre, (2 + 244.5) / 2 = 123.25 and 30.5. The deck so stays
  // centred and leaves a gunwale about 4.2 wide at the ends and 3.6 along the sides.
  cairo_translate(cr, 123.25, 30.5);
  cairo_scale(cr, 0.965, 0.86);
  cairo_translate(cr, -123.25, -30.5);
  WarshipHullPath(cr);
  // The scale is undone but the path remains, already shrunk, for the clip and the fill below.
  cairo_restore(cr);
  cairo_save(cr);
  // The clip keeps the planks, drawn across the full width, inside the deck. It needs the
  // enclosing save and restore, or everything drawn later would be clipped as well.
  cairo_clip_preserve(cr);
  FillWith(cr, CylinderAlong(8, 53, kTeak, Light{l.x, l.y * 0.4, l.z}));
  cairo_set_line_width(cr, 0.35);
  // A constant seed, so that the joints are not tied to the time or to the run.
  Rng rng(41);
  for (double y = 8.5; y < 53; y += 1.6) {
    SetColour(cr, Scale(kTeak, 0.78));
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 247, y);
    cairo_stroke(cr);
    // Each row starts its joints at a random offset below 20 and repeats them every 22, which
    // staggers the seams between neighbouring planks.
    for (double x = rng.Uniform(0, 20); x < 247; x += 22) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 1.6);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Anchor gear and the breakwater on the forecastle.
  for (const double y : {25.0, 36.0}) {
    cairo_arc(cr, 22, y, 1.6, 0, 2 * M_PI);
    SetColour(cr, Hex(0x33383C));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 40, 16);
  cairo_line_to(cr, 34, 30.5);
  cairo_line_to(cr, 40, 45);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Hex(0x6A7076));
  cairo_stroke(cr);

  MainTurret(cr, 58, 11, -1, l);
  // Must follow the forward turret: these barrels reach x = 55.5 and lie over that turret's house,
  // which ends at 64.6.
  MainTurret(cr, 84, 12.5, -1, l);
  MainTurret(cr, 200, 12, 1, l);

  // The superstructure: deckhouse, bridge tower with its rangefinder, tripod mast,
  // funnel, after director, searchlights and light guns.
  ShadowRect(cr, 98, 14, 84, 33, 2.5);
  cairo_move_to(cr, 104, 14);
  cairo_line_to(cr, 176, 14);
  cairo_line_to(cr, 182, 20);
  cairo_line_to(cr, 182, 41);
  cairo_line_to(cr, 176, 47);
  cairo_line_to(cr, 104, 47);
  cairo_line_to(cr, 98, 41);
  cairo_line_to(cr, 98, 20);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x50575E));
  // The path is kept because it becomes the clip that cuts the corners off the rectangular bevel
  // below.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  BevelRect(cr, 98, 14, 84, 33, 2.2, kShipGrey, l);
  cairo_restore(cr);
  // Each tier is smaller and lighter than the one under it, from 1.06 to 1.24 times the grey, and
  // casts its shadow before it is drawn, so the stack reads as height.
  ShadowRect(cr, 102, 18, 36, 25, 1.8);
  BevelRect(cr, 102, 18, 36, 25, 2.2, Scale(kShipGrey, 1.06), l);
  ShadowRect(cr, 105, 21, 22, 19, 1.8);
  BevelRect(cr, 105, 21, 22, 19, 2, Scale(kShipGrey, 1.14), l);
  ShadowRect(cr, 108, 24, 13, 13, 1.8);
  BevelRect(cr, 108, 24, 13, 13, 1.6, Scale(kShipGrey, 1.24), l);
  // The windows sit on the left edge of the tier because the bow is to the left.
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, 106.0, 22.6 + i * 3.4, 1.0, 1.8);
    SetColour(cr, Hex(0x18222C));
    cairo_fill(cr);
  }
  RoundedRect(cr, 113, 19.5, 3.2, 22, 1.4);
  FillWith(cr, CylinderAcross(113, 116.2, Hex(0x5A6168), l));
  cairo_arc(cr, 114.6, 30.5, 2.6, 0, 2 * M_PI);
  FillWith(cr, Dome(114.6, 30.5, 2.6, Hex(0x70777E), l));
  cairo_set_line_width(cr, 0.9);
  SetColour(cr, Hex(0x3E444A));
  for (const double y : {22.0, 39.0}) {
    cairo_move_to(cr, 131, 30.5);
    cairo_line_to(cr, 124, y);
  }
  cairo_move_to(cr, 131, 30.5);
  cairo_line_to(cr, 138, 30.5);
  cairo_stroke(cr);
  // The cap covers the point where the three legs meet.
  cairo_arc(cr, 131, 30.5, 2.2, 0, 2 * M_PI);
  FillWith(cr, Dome(131, 30.5, 2.2, Hex(0x7A8188), l));
  ShadowDisc(cr, 150, 31, 7.5, 2.5);
  EllipsePath(cr, 150, 30.5, 9, 6.8);
  FillWith(cr, Dome(150, 30.5, 9, Hex(0x6E757C), l));
  EllipsePath(cr, 151, 30.5, 6.2, 4.2);
  SetColour(cr, Hex(0x121416));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0x50565C));
  for (double x = 146; x <= 156; x += 2.5) {
    cairo_move_to(cr, x, 27);
    cairo_line_to(cr, x, 34);
  }
  cairo_stroke(cr);
  ShadowRect(cr, 163, 23, 13, 15, 1.8);
  BevelRect(cr, 163, 23, 13, 15, 1.6, Scale(kShipGrey, 1.14), l);
  cairo_rectangle(cr, 168, 20, 3, 21);
  FillWith(cr, CylinderAcross(168, 171, Hex(0x5A6168), l));
  for (const auto& [x, y] : {std::pair{142.0, 18.5}, {142.0, 42.5}, {159.0, 18.5}, {159.0, 42.5}}) {
    cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
    FillWith(cr, Dome(x, y, 1.7, Hex(0xD8DCD8), l));
  }
  for (const double x : {108.0, 134.0, 176.0}) {
    // The rows at 12.5 and 48.5 mirror each other about 30.5. The 7-unit barrels end at 5.5 and
    // 55.5, just inside the hull's edges at 5 and 56.
    SecondaryGun(cr, x, 12.5, -1, l);
    SecondaryGun(cr, x, 48.5, 1, l);
  }
  for (const double x : {94.0, 121.0, 188.0}) {
    for (const double y : {11.5, 49.5}) {
      cairo_rectangle(cr, x - 1.6, y - 1.6, 3.2, 3.2);
      SetColour(cr, Hex(0x3E444A));
      cairo_fill(cr);
      cairo_arc(cr, x, y, 1.0, 0, 2 * M_PI);
      SetColour(cr, Hex(0x8A9198));
      cairo_fill(cr);
    }
  }
  // Boats on the quarterdeck.
  for (const double y : {22.0, 39.0}) {
    RoundedRect(cr, 223, y - 2.3, 12, 4.6, 2.3);
    SetColour(cr, Hex(0x4A5056));
    cairo_fill(cr);
    RoundedRect(cr, 223.6, y - 1.7, 10.8, 3.4, 1.7);
    FillWith(cr, CylinderAlong(y - 1.7, y + 1.7, Hex(0xD8D8CE), l));
    cairo_rectangle(cr, 229, y - 1, 3, 2);
    SetColour(cr, Hex(0x3A4048));
    cairo_fill(cr);
  }
}

// Foam thrown up at the bow as the warship steams to the left: a broken white
// cushion hugging the stem and thinning out along the sides.
void BowWave(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // The clip holds the stroke to the first 44 units, so no foam follows the rest of the outline.
  cairo_rectangle(cr, 0, 0, 44, 61);
  cairo_clip(cr);
  WarshipHullPath(cr);
  // Half of the width falls inside the hull and is painted over by the ship; about 2.25 remains
  // visible outside.
  cairo_set_line_width(cr, 4.5);
  SetColour(cr, Hex(0xEEF6F8));
  cairo_stroke(cr);
  cairo_restore(cr);
  c.Filter([](Canvas::Sample s, double x, double y) {
    const double n = Fractal(x / 2.2, y / 2.2, 61, 3);
    // The cut-off climbs from -0.15 at x = 0 to 0.35 at x = 44. Noise of 0.05 is tinted foam at
    // the stem, but is removed beyond about x = 17.6.
    if (n < -0.15 + x / 44.0 * 0.5) s.alpha = 0;
    else if (n < 0.1) s.colour = Hex(0xB0D2E2);
    return s;
  });
}

}  // namespace

// Stages 1 and 2 add damage; any other value gives the intact ship. All three share the same
// drawing, so they line up when one replaces another.
Image Warship(int stage) {
  Canvas c(247, 61);
  // The foam must come first: its filter cuts by position and noise alone and would eat into the
  // ship, whose hull also has to cover the inner half of the stroke.
  BowWave(c);
  DrawWarship(c.cr());
  Weather(c, 9, 0.06);
  if (stage == 1) {
    const std::vector<Hole> holes = {{70, 20, 3.5}, {150, 44, 4.5}, {205, 40, 3},
                                     {118, 18, 2.5}, {40, 38, 2.5}};
    Damage(c, 43, holes, false);
    // The smoke repeats the positions of the three largest holes, so a hole that is moved needs
    // its entry here moved too.
    Smoke(c, 47, {{150, 44, 6.5}, {70, 20, 5}, {205, 40, 4.5}});
  } else if (stage == 2) {
    const std::vector<Hole> holes = {{84, 30, 9}, {145, 30, 10}, {200, 26, 7}, {40, 32, 5},
                                     {120, 46, 5}, {175, 16, 4}};
    Damage(c, 53, holes, true);
    // Unlike the holes, these points lie outside the hull: (160, 62), for one, is below its lower
    // edge at y = 56.
    Break(c, 59, 5, {{247, 50, 14}, {160, 62, 8}, {30, 6, 6}});
  }
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.6);
  return img;
}

}  // namespace art
