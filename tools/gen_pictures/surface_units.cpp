// Surface units: grey gunboats under way with a wake, and sand-coloured tanks.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// Angles are clockwise turns for cairo_rotate, whose y axis points down, applied to a shape drawn
// heading up. Zero would be up and M_PI * 5 / 4, or 225 degrees, is down and left. An unlisted
// number heads right.
double HeadingOf(int number) {
  switch (number) {
    case 29: case 32: return -M_PI / 2;    // left
    case 33: return M_PI * 5 / 4;           // down and left
    case 30: case 34: return M_PI;          // down
    default: return M_PI / 2;               // right
  }
}

const Col kHull = Hex(0x5E656C);
const Col kDeck = Hex(0x8C939A);
const Col kFoam = Hex(0xEEF6F8);

constexpr double kBeam = 9;  // half the ship's width

// Adds the outline to the current path, bow at y = -28.5 and stern at 17.5, without painting it.
// The origin is the point the ship turns about. Hull, deck and bow wave share this path, so a
// change here moves all three.
void HullPath(cairo_t* cr) {
  const double w = kBeam;
  cairo_move_to(cr, 0, -28.5);
  cairo_curve_to(cr, w * 0.55, -23, w, -15, w, -6);
  cairo_line_to(cr, w, 11);
  cairo_curve_to(cr, w, 15, w * 0.8, 17, w * 0.55, 17.5);
  cairo_line_to(cr, -w * 0.55, 17.5);
  cairo_curve_to(cr, -w * 0.8, 17, -w, 15, -w, 11);
  cairo_line_to(cr, -w, -6);
  cairo_curve_to(cr, -w, -15, -w * 0.55, -23, 0, -28.5);
  cairo_close_path(cr);
}

// The disc has the caster's own radius, so only the crescent pushed out by dx, dy shows once the
// caster is painted over it.
void ShadowUnder(cairo_t* cr, double x, double y, double r, double dx, double dy) {
  cairo_arc(cr, x + dx, y + dy, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

// barrelDir is -1 toward the bow and 1 toward the stern. The barrels start at the turret's centre
// and are drawn first so that the dome hides their roots; they show for 5.5 beyond its edge.
void Turret(cairo_t* cr, double y, double r, double barrelDir, const Light& l) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const double dx : {-1.0, 1.0}) {
    cairo_move_to(cr, dx, y);
    cairo_line_to(cr, dx, y + barrelDir * (r + 5.5));
  }
  cairo_set_line_width(cr, 1.1);
  SetColour(cr, Hex(0x34383C));
  cairo_stroke(cr);
  // The offset is the light's direction negated, which throws the shadow away from the light.
  ShadowUnder(cr, 0, y, r, -l.x * 1.6, -l.y * 1.6);
  cairo_arc(cr, 0, y, r, 0, 2 * M_PI);
  FillWith(cr, Dome(0, y, r, Hex(0x8A9298), l));
}

// The wake: two foam arms spreading from the stern with the churned water of the
// screws between them, and a bow wave curling off the stem, all broken into foam.
void DrawWake(Canvas& c, double heading) {
  cairo_t* cr = c.cr();
  // Ship applies the same translation and turn to this context afterwards, so they must be undone
  // here or the hull would be turned twice.
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, heading);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 6.5, 14);
    cairo_curve_to(cr, side * 9, 20, side * 11.5, 25, side * 13.5, 31);
    cairo_set_line_width(cr, 3.4);
    SetColour(cr, kFoam);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, -6, 15);
  cairo_line_to(cr, 6, 15);
  cairo_line_to(cr, 4, 31);
  cairo_line_to(cr, -4, 31);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xC4E0EC));
  cairo_fill(cr);
  cairo_save(cr);
  // The clip keeps the foam to the forward part, y = -34 to -12. The outline is stroked slightly
  // enlarged so that foam still shows beside the hull painted over it later.
  cairo_rectangle(cr, -20, -34, 40, 22);
  cairo_clip(cr);
  cairo_scale(cr, 1.08, 1.02);
  HullPath(cr);
  cairo_set_line_width(cr, 3.2);
  SetColour(cr, kFoam);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_restore(cr);
  // These turn a sample's position back into the ship's own frame. Heading right, cs is 0 and sn
  // is 1, so the pixel at (2, 32) gives by = 30, well astern.
  const double cs = std::cos(heading), sn = std::sin(heading);
  c.Filter([&](Canvas::Sample s, double px, double py) {
    const double dx = px - 32, dy = py - 32;
    const double bx = dx * cs + dy * sn, by = -dx * sn + dy * cs;
    // Rises from 0 at by = 15, near the stern, to 1 at by = 31, where the wake has thinned most.
    const double fade = std::clamp((by - 15) / 16, 0.0, 1.0);
    // Foam streaks run along the ship's track.
    const double n = Fractal(bx * 0.55, by * 0.16, 11, 3);
    // Both thresholds rise with fade, so foam breaks up astern: noise of -0.3 is only tinted at
    // fade 0 but is cut away at fade 1, where the limit has reached 0.
    if (n < -0.55 + fade * 0.55) s.alpha = 0;
    else if (n < -0.1 + fade * 0.25) s.colour = Hex(0xA6CADC);
    return s;
  });
}

}  // namespace

Image Ship(int number) {
  const double heading = HeadingOf(number);
  // The ship is drawn in its own turned frame, so the light has to be expressed in that frame too
  // for the shading and shadows below.
  const Light l = LightInFrame(heading);
  Canvas c(64, 64);
  // The wake comes before the hull because its filter cuts holes by position and noise alone and
  // would pierce the ship as well.
  DrawWake(c, heading);
  cairo_t* cr = c.cr();
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, heading);

  HullPath(cr);
  SetColour(cr, kHull);
  cairo_fill(cr);
  // Cairo keeps the path in device space and outside save and restore. The shrunken outline
  // therefore survives the restore, while the gradient below is laid out in unscaled coordinates.
  cairo_save(cr);
  cairo_translate(cr, 0, -0.6);
  cairo_scale(cr, 0.87, 0.95);
  HullPath(cr);
  cairo_restore(cr);
  // Cutting the sideways light to 0.4 evens out the shading across the deck.
  FillWith(cr, CylinderAcross(-kBeam, kBeam, kDeck, Light{l.x * 0.4, l.y, l.z}));
  // Deck seams and the anchor gear on the forecastle.
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Scale(kDeck, 0.8));
  for (double y = -20; y < 16; y += 2.5) {
    cairo_move_to(cr, -kBeam + 1.8, y);
    cairo_line_to(cr, kBeam - 1.8, y);
  }
  cairo_stroke(cr);
  for (const double s : {-1.0, 1.0}) {
    cairo_arc(cr, s * 2.4, -22.5, 0.9, 0, 2 * M_PI);
    SetColour(cr, Hex(0x2C3034));
    cairo_fill(cr);
  }

  Turret(cr, -16.5, 3.6, -1, l);
  // This turret must follow the one ahead: its barrels reach y = -19, over the forward dome, which
  // spans -20.1 to -12.9.
  Turret(cr, -9.5, 4.0, -1, l);
  // Bridge with its windows and mast, then the funnel.
  cairo_rectangle(cr, -6 - l.x * 2, -5 - l.y * 2, 12, 9);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
  BevelRect(cr, -6, -5, 12, 9, 1.6, Hex(0xA2A9B0), l);
  BevelRect(cr, -3.4, -3.6, 6.8, 5.4, 1.1, Hex(0xBCC2C8), l);
  for (int i = 0; i < 5; ++i) {
    cairo_rectangle(cr, -4.6 + i * 2.0, -4.6, 1.1, 1.0);
    SetColour(cr, Hex(0x1A2630));
    cairo_fill(cr);
  }
  cairo_arc(cr, 0, 0.6, 1.2, 0, 2 * M_PI);
  SetColour(cr, Hex(0x3A4046));
  cairo_fill(cr);
  ShadowUnder(cr, 0, 8, 3.3, -l.x * 1.8, -l.y * 1.8);
  EllipsePath(cr, 0, 8, 3.2, 4.0);
  FillWith(cr, Dome(0, 8, 4.0, Hex(0x6E757C), l));
  EllipsePath(cr, 0, 8.4, 1.8, 2.5);
  SetColour(cr, Hex(0x141618));
  cairo_fill(cr);
  // Lifeboats, light guns and the aft turret.
  for (const double s : {-1.0, 1.0}) {
    RoundedRect(cr, s * 6.6 - 1.1, 2.5, 2.2, 6, 1.1);
    SetColour(cr, Hex(0xE4E4DC));
    cairo_fill(cr);
    cairo_arc(cr, s * 5.6, -1.5 + 13, 1.4, 0, 2 * M_PI);
    SetColour(cr, Hex(0x4A5056));
    cairo_fill(cr);
  }
  Turret(cr, 13.5, 3.6, 1, l);

  // The rim is darkened on the reduced image, so this order cannot be swapped.
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.7);
  return img;
}

namespace {

const Col kSand = Hex(0xC4AA72);
const Col kTrack = Hex(0x3A352C);

// A tank heading up around the picture's centre; the caller turns the canvas.
void DrawTank(cairo_t* cr, const Light& l) {
  // Tracks with their treads.
  for (const double s : {-1.0, 1.0}) {
    // These are left edges, so the tracks cover 6.2 to 9.6 and -9.6 to -6.2, mirrored about the
    // centre line.
    const double x = s > 0 ? 6.2 : -9.6;
    RoundedRect(cr, x, -11, 3.4, 23, 1.2);
    SetColour(cr, kTrack);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.55);
    SetColour(cr, Hex(0x6A6456));
    for (double y = -10.2; y < 11.5; y += 1.6) {
      cairo_move_to(cr, x + 0.4, y);
      cairo_line_to(cr, x + 3.0, y);
    }
    cairo_stroke(cr);
  }
  // Hull with its sloped sides, engine deck and grille.
  BevelRect(cr, -6.6, -9.5, 13.2, 20.5, 1.6, kSand, l);
  BevelRect(cr, -4.2, 5.2, 8.4, 5.0, 0.8, Scale(kSand, 0.85), l);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0x5C5038));
  // The bound lies a little past 3.0 so that the fifth line is kept.
  for (double x = -3.0; x <= 3.1; x += 1.5) {
    cairo_move_to(cr, x, 6.2);
    cairo_line_to(cr, x, 9.2);
  }
  cairo_stroke(cr);
  // Gun, then the turret over its root.
  cairo_rectangle(cr, -0.85, -15.6, 1.7, 14);
  FillWith(cr, CylinderAcross(-0.85, 0.85, Hex(0x9A8658), l));
  cairo_rectangle(cr, -1.3, -15.8, 2.6, 2.2);
  SetColour(cr, Hex(0x4A4232));
  cairo_fill(cr);
  // A dark angular base, wider than the dome drawn on it next, which leaves a rim around the
  // turret.
  cairo_move_to(cr, -4.2, -2.5);
  cairo_line_to(cr, 4.2, -2.5);
  cairo_line_to(cr, 5.4, 2);
  cairo_line_to(cr, 4.2, 5.8);
  cairo_line_to(cr, -4.2, 5.8);
  cairo_line_to(cr, -5.4, 2);
  cairo_close_path(cr);
  SetColour(cr, Scale(kSand, 0.55));
  cairo_fill(cr);
  cairo_arc(cr, 0, 1.6, 4.5, 0, 2 * M_PI);
  FillWith(cr, Dome(0, 1.6, 4.5, Scale(kSand, 1.05), l));
  cairo_arc(cr, 1.6, 2.8, 1.3, 0, 2 * M_PI);
  SetColour(cr, Hex(0x4E4634));
  cairo_fill(cr);
}

}  // namespace

Image Tank(int number) {
  // Those heading right and down-right are exact mirrors of the left-heading ones.
  if (number == 35) return MirrorLeftRight(Tank(33));
  // The recursion goes one level deep, as 32 and 33 are drawn directly. The shading is flipped
  // along with the shape, not lit afresh.
  if (number == 36) return MirrorLeftRight(Tank(32));
  const double heading = HeadingOf(number);
  // The muzzle reaches 15.8 from the pivot and the canvas only 16, so a longer gun would be cut
  // off.
  Canvas c(32, 32);
  cairo_translate(c.cr(), 16, 16);
  cairo_rotate(c.cr(), heading);
  DrawTank(c.cr(), LightInFrame(heading));
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.6);
  return img;
}

}  // namespace art
