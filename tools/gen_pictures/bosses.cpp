// The bosses: the armoured fortress of the first two stages and the warship of the
// third, each intact, damaged and wrecked.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// Takes over the caller's reference to the pattern, so a freshly made Dome or cylinder can be
// passed straight in. The fill uses up the current path; use cairo_fill_preserve first if a shape
// needs two fills.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Raised parts throw a shadow to the lower right, away from the light.
void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double lift) {
  cairo_rectangle(cr, x + lift, y + lift, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

// Draw this before the disc itself, which then covers all but a crescent at the lower right.
void ShadowDisc(cairo_t* cr, double x, double y, double r, double lift) {
  cairo_arc(cr, x + lift, y + lift, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

// A faint mottling of the steel so large plates do not look flat.
void Weather(Canvas& c, std::uint32_t seed, double amount) {
  c.Filter([&](Canvas::Sample s, double x, double y) {
    // The noise lies between -1 and 1, so an amount of 0.08 scales brightness between 0.92 and
    // 1.08. Dividing by 5 makes the largest blotches about five pixels across.
    const double n = Fractal(x / 5.0, y / 5.0, seed, 4);
    s.colour = Scale(s.colour, 1 + n * amount);
    return s;
  });
}

// Centre and radius in picture pixels. Smoke reads the same type as a source and Break as a piece
// to remove.
struct Hole {
  double x, y, r;
};

// Battle damage: soot spreading from shell holes with glowing rims and, for a
// wreck, charred and cracked armour with fires burning in the cracks.
void Damage(Canvas& c, std::uint32_t seed, const std::vector<Hole>& holes, bool wreck) {
  // The order within a sample matters: soot first, then cracks, then the holes, so that glowing
  // cracks and rims are not darkened by the soot around them. Where holes overlap, the later one
  // in the list wins.
  c.Filter([&](Canvas::Sample s, double x, double y) {
    const double blot = Fractal(x / 7.0, y / 7.0, seed, 4);
    const double grain = Fractal(x / 2.0, y / 2.0, seed + 7, 2);
    // A wreck is sooty throughout, from 0.25 to 0.85. Otherwise soot starts where the noise passes
    // 0.35, leaving much of the paint bare.
    double soot = wreck ? 0.55 + blot * 0.3 : std::max(0.0, blot - 0.35) * 0.8;
    for (const Hole& h : holes) {
      // Scorch marks splay out from each hole in uneven streaks.
      const double a = std::atan2(y - h.y, x - h.x);
      // Using the angle as a noise coordinate makes the scorch reach differ by direction. The
      // factor runs from 0.3 to 1.2, so a hole of radius 4 has a reach between about 5 and 20
      // pixels. The hole's own position shifts the pattern so that neighbours do not match.
      const double streak = 0.75 + 0.45 * Noise(a * 2.2 + h.x, h.y, seed + 13);
      const double d = std::hypot(x - h.x, y - h.y) / (h.r * 4.2 * streak);
      // Taking the larger value instead of adding keeps overlapping scorch marks from building up
      // to solid black. The falloff is a bell curve, down to about 0.37 at one reach from the
      // centre.
      soot = std::max(soot, std::exp(-d * d) * (1.05 + blot * 0.3));
    }
    if (wreck) {
      const double grey = (s.colour.r + s.colour.g + s.colour.b) / 3;
      s.colour = Mix(s.colour, Col{grey, grey * 0.9, grey * 0.82}, 0.75);
    }
    // Soot is capped at 0.92, so even the blackest plate keeps about 22 percent of its brightness
    // before the grain is added, and some of the drawing shows through.
    s.colour = Scale(s.colour, 1 - std::clamp(soot, 0.0, 0.92) * 0.85 + grain * 0.05);
    if (wreck) {
      // Cracks run where a smooth noise crosses zero; some still glow.
      const double crack = std::fabs(Fractal(x / 16.0, y / 16.0, seed + 5, 3));
      if (crack < 0.035) {
        // A second noise picks the glowing stretches, so one crack can pass from dark to orange
        // and back.
        s.colour = Noise(x / 6.0, y / 6.0, seed + 9) > 0.4 ? Hex(0xE86A1E) : Hex(0x141010);
      }
    }
    for (const Hole& h : holes) {
      // The noise shifts the measured distance by up to 30 percent of the radius, which makes the
      // rim ragged. The tests below then read as rings from the inside out: hole, hot rim,
      // scorched border.
      const double d = std::hypot(x - h.x, y - h.y) + Noise(x * 0.8, y * 0.8, seed + 3) * h.r * 0.3;
      if (d < h.r) {
        const bool flame = wreck && Noise(x * 0.7, y * 0.7, seed + 11) > 0.45;
        s.colour = flame ? Mix(Hex(0xF06A1C), Hex(0xFFD060), std::clamp(grain + 0.5, 0.0, 1.0))
                         : Mix(Hex(0x100C0A), Hex(0x2E221A), std::clamp(grain + 0.5, 0.0, 1.0));
      } else if (d < h.r + (wreck ? 0.9 : 1.4)) {
        s.colour = Mix(Hex(0xE8641C), Hex(0xFFB838), std::clamp(grain + 0.5, 0.0, 1.0));
      } else if (d < h.r + 3) {
        // Fades the dark border back into the surface colour, reaching it at r + 3. At r + 2.2 the
        // two are mixed evenly.
        s.colour = Mix(Hex(0x3A2A22), s.colour, (d - h.r - 1.4) / 1.6);
      }
    }
    return s;
  });
}

// Smoke rising from the damage and drifting to the lower right: solid grey at its
// heart, a checkerboard of grey pixels at its thin edges so the ground shows through.
void Smoke(Canvas& c, std::uint32_t seed, const std::vector<Hole>& sources) {
  // Samples are either opaque or absent, and absent ones leave the canvas as it was. With several
  // sources the later plume replaces the earlier one where both are present.
  c.Paint([&](double x, double y) {
    Canvas::Sample s{{0, 0, 0}, 0};
    // The checkerboard is counted in whole picture pixels, so the samples within a pixel agree on
    // its parity. A finer pattern would be averaged away by Reduce.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    for (const Hole& h : sources) {
      // Distance along and across the drift, the plume widening downwind.
      const double ax = x - h.x, ay = y - h.y;
      // The drift direction (0.8, 0.6) has length one, so both values are plain pixel distances. A
      // point 10 pixels right of the source is 8 along and 6 to the side.
      const double along = (ax * 0.8 + ay * 0.6), across = (-ax * 0.6 + ay * 0.8);
      if (along < -h.r) continue;
      // The half-width starts at 0.8 of the radius and grows downwind: for radius 5 it is 4 at the
      // source and 9 at 17.5 pixels along.
      const double width = h.r * (0.8 + std::max(0.0, along) / (h.r * 3.5));
      const double length = h.r * 3.2;
      const double puff = Fractal(x / 3.5, y / 3.5, seed, 3);
      // Without the puff noise, density is 1 at the source and 0 at one width to the side or one
      // length downwind. The last distance term closes the plume quickly on the upwind side.
      const double density =
          1 - std::hypot(across / width, std::max(0.0, along) / length) - std::max(0.0, -along) / h.r +
          puff * 0.45;
      if (density <= 0) continue;
      const bool solid = density > 0.45;
      if (!solid && (px + py) % 2) continue;
      // The small difference between the noise up and to the left and the noise here gives the
      // puffs relief. It is multiplied by 6 below because a step of 0.8 pixels changes little.
      const double lit = Fractal((x - 0.8) / 3.5, (y - 0.8) / 3.5, seed, 3) - puff;
      s = {Mix(Hex(0x4A4644), Hex(0xA8A29C), std::clamp(0.45 + lit * 6 + density * 0.3, 0.0, 1.0)),
           1};
    }
    return s;
  });
}

// Chunks blown off a wreck's outline and the shattered parts that fell away.
void Break(Canvas& c, std::uint32_t seed, double edgeDepth, const std::vector<Hole>& gaps) {
  const int w = c.width(), h = c.height();
  c.Erode([&](double x, double y) {
    // Distance to the nearest side of the canvas, not to the drawn shape, so this bites into an
    // outline only where the drawing comes close to the canvas border.
    const double edge = std::min({x, y, w - x, h - y});
    const double n = Fractal(x / 6.0, y / 6.0, seed, 3);
    // With a depth of 7, noise of 0 removes 3.5 pixels and noise of 0.5 removes 7. At -0.5 or
    // below nothing is lost, which leaves stretches of the edge intact.
    if (edge < edgeDepth * (0.5 + n)) return 0.0;
    for (const Hole& g : gaps) {
      // The noise bends the round gap: for radius 10, noise of 0.5 shrinks it to 7 and noise of
      // -0.5 widens it to 13.
      if (std::hypot(x - g.x, y - g.y) + n * g.r * 0.6 < g.r) return 0.0;
    }
    return 1.0;
  });
}

const Col kArmour = Hex(0x6C745E);

// The direction must have length one, since the barrel ends 12 pixels from the centre along it.
// Parts are laid from the bottom up, and the small dome drawn after the barrel hides its inner
// end.
void CornerTower(cairo_t* cr, double x, double y, double dirX, double dirY, const Light& l) {
  ShadowDisc(cr, x, y, 10.5, 2);
  cairo_arc(cr, x, y, 10.5, 0, 2 * M_PI);
  SetColour(cr, Scale(kArmour, 0.5));
  cairo_fill(cr);
  cairo_arc(cr, x, y, 9.5, 0, 2 * M_PI);
  FillWith(cr, Dome(x, y, 9.5, Scale(kArmour, 0.9), l));
  // A short barrel pointing out from the corner.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + dirX * 12, y + dirY * 12);
  cairo_set_line_width(cr, 2.4);
  SetColour(cr, Hex(0x2E322C));
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 5.5, 0, 2 * M_PI);
  FillWith(cr, Dome(x, y, 5.5, Hex(0x8E9484), l));
  cairo_arc(cr, x - 1.5, y - 1.5, 1.2, 0, 2 * M_PI);
  SetColour(cr, Hex(0x2A2C28));
  cairo_fill(cr);
}

void DrawFortress(cairo_t* cr) {
  const Light l = ScreenLight();
  // The armoured base with sloped walls, its deck plates and seams.
  BevelRect(cr, 1, 1, 88, 88, 7, kArmour, l);
  cairo_set_line_width(cr, 0.7);
  for (int i = 1; i < 5; ++i) {
    // Splits the deck, which runs from 8 to 82 inside the bevel, into five plates of 14.8 pixels.
    // The seams fall at 22.8, 37.6, 52.4 and 67.2.
    const double at = 8 + i * 74.0 / 5;
    SetColour(cr, Scale(kArmour, 0.62));
    cairo_move_to(cr, at, 8);
    cairo_line_to(cr, at, 82);
    cairo_move_to(cr, 8, at);
    cairo_line_to(cr, 82, at);
    cairo_stroke(cr);
    // A bright line just right of and below the dark one makes the seam a groove whose far edge
    // catches the light from the upper left.
    SetColour(cr, Scale(kArmour, 1.2));
    cairo_move_to(cr, at + 0.7, 8);
    cairo_line_to(cr, at + 0.7, 82);
    cairo_move_to(cr, 8, at + 0.7);
    cairo_line_to(cr, 82, at + 0.7);
    cairo_stroke(cr);
  }
  // One position more than there are plates, so the rivets also follow the deck's outer edges at 8
  // and 82.
  for (int i = 0; i < 6; ++i) {
    const double at = 8 + i * 74.0 / 5;
    for (const double along : {11.0, 45.0, 79.0}) {
      Rivet(cr, at + 0.3, along, 0.9, kArmour);
      Rivet(cr, along, at + 0.3, 0.9, kArmour);
    }
  }
  // Hazard stripes along the front wall, vents on the deck.
  cairo_save(cr);
  cairo_rectangle(cr, 24, 83.5, 42, 4);
  // The stripes overshoot the strip on purpose and are trimmed by this clip. The restore below
  // must follow, or the rest of the fortress would be cut to the strip as well.
  cairo_clip(cr);
  SetColour(cr, Hex(0xD8B828));
  cairo_paint(cr);
  SetColour(cr, Hex(0x202018));
  // Starts left of the strip because stripes lean 4 pixels to the right going up: the first covers
  // 18 to 21 at the bottom and 22 to 25 at the top.
  for (double x = 18; x < 70; x += 6) {
    cairo_move_to(cr, x, 88);
    cairo_line_to(cr, x + 3, 88);
    cairo_line_to(cr, x + 7, 83);
    cairo_line_to(cr, x + 4, 83);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  for (const auto& [x, y] : {std::pair{38.0, 12.0}, {52.0, 12.0}, {12.0, 40.0}, {72.0, 40.0}}) {
    // The two vents near the rear wall lie crosswise, 10 by 6; the two at the sides stand upright,
    // 6 by 10.
    const bool across = y < 20;
    BevelRect(cr, x - (across ? 0 : 0), y, across ? 10 : 6, across ? 6 : 10, 1, Hex(0x4A4E44), l);
    SetColour(cr, Hex(0x1C1E1A));
    for (int i = 0; i < 3; ++i) {
      if (across)
        cairo_rectangle(cr, x + 1.6 + i * 2.6, y + 1.5, 1.2, 3);
      else
        cairo_rectangle(cr, x + 1.5, y + 1.6 + i * 2.6, 3, 1.2);
    }
    cairo_fill(cr);
  }

  CornerTower(cr, 14, 14, -0.707, -0.707, l);
  CornerTower(cr, 76, 14, 0.707, -0.707, l);
  CornerTower(cr, 14, 76, -0.707, 0.707, l);
  CornerTower(cr, 76, 76, 0.707, 0.707, l);

  // The main gun: a long barrel reaching down past the front wall.
  cairo_rectangle(cr, 41.8, 52, 6.4, 39);
  FillWith(cr, CylinderAcross(41.8, 48.2, Hex(0x5A5E56), l));
  for (const double y : {66.0, 76.0}) {
    cairo_rectangle(cr, 41, y, 8, 2.2);
    FillWith(cr, CylinderAcross(41, 49, Hex(0x4A4E48), l));
  }
  RoundedRect(cr, 39.5, 89, 11, 8.5, 1.5);
  FillWith(cr, CylinderAcross(39.5, 50.5, Hex(0x44483F), l));
  cairo_rectangle(cr, 39.5, 92, 11, 1.2);
  SetColour(cr, Hex(0x1A1C18));
  cairo_fill(cr);
  cairo_arc(cr, 45, 96.4, 1.6, 0, 2 * M_PI);
  SetColour(cr, Hex(0x0E0E0C));
  cairo_fill(cr);

  // The domed turret on its bolted ring.
  ShadowDisc(cr, 45, 45, 22, 3);
  cairo_arc(cr, 45, 45, 22, 0, 2 * M_PI);
  SetColour(cr, Scale(kArmour, 0.45));
  cairo_fill(cr);
  cairo_arc(cr, 45, 45, 21, 0, 2 * M_PI);
  // The gradient is given radius 24 for a disc of 21, so its darkest outer part is cut off and the
  // ring stays readable against its dark edge.
  FillWith(cr, Dome(45, 45, 24, Scale(kArmour, 0.75), l));
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    // A radius of 19.2 puts the 16 bolts between the inner dome, which ends at 16.5, and the
    // ring's edge at 21.
    Rivet(cr, 45 + std::cos(a) * 19.2, 45 + std::sin(a) * 19.2, 0.9, kArmour);
  }
  cairo_arc(cr, 45, 45, 16.5, 0, 2 * M_PI);
  FillWith(cr, Dome(45, 45, 16.5, Hex(0x8C9282), l));
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, Hex(0x4E5248));
  for (int i = 0; i < 4; ++i) {
    // The quarter-circle offset puts the seams on the diagonals, clear of the gun that leaves
    // straight down.
    const double a = i * M_PI / 2 + M_PI / 4;
    cairo_move_to(cr, 45 + std::cos(a) * 6, 45 + std::sin(a) * 6);
    cairo_line_to(cr, 45 + std::cos(a) * 16, 45 + std::sin(a) * 16);
  }
  cairo_stroke(cr);
  cairo_arc(cr, 45, 45, 6, 0, 2 * M_PI);
  SetColour(cr, Hex(0x4E5248));
  cairo_stroke(cr);
  // Mantlet where the gun leaves the dome, and a hatch.
  RoundedRect(cr, 39.5, 53, 11, 9, 2);
  FillWith(cr, CylinderAcross(39.5, 50.5, Hex(0x6A6E62), l));
  cairo_arc(cr, 39, 38, 2.6, 0, 2 * M_PI);
  FillWith(cr, Dome(39, 38, 2.6, Hex(0x6A6E62), l));
}

}  // namespace

// Stage 1 is damaged and stage 2 wrecked; other values give the intact fortress. The seeds are
// constants, so a repeated run draws the same picture, and changing one moves the soot, smoke or
// breaks it drives.
Image Fortress(int stage) {
  Canvas c(90, 98);
  DrawFortress(c.cr());
  // Mottling comes before Damage so that fire and hole colours stay as chosen. Smoke comes after
  // Damage, which would otherwise soot and scorch the plumes too.
  Weather(c, 5, 0.08);
  if (stage == 1) {
    const std::vector<Hole> holes = {{24, 30, 3.5}, {66, 58, 4.5}, {58, 22, 2.5}, {30, 66, 2.2}};
    Damage(c, 17, holes, false);
    Smoke(c, 23, {{66, 58, 6.5}, {24, 30, 5}});
  } else if (stage == 2) {
    const std::vector<Hole> holes = {{45, 45, 9}, {20, 58, 5}, {68, 28, 6}, {70, 72, 4},
                                     {28, 20, 3.5}};
    Damage(c, 29, holes, true);
    // Break follows Damage so that the final cut is clean. The gap at (45, 97) takes the gun's
    // muzzle away, and the other two open corners of the base.
    Break(c, 31, 7, {{82, 84, 11}, {4, 10, 8}, {45, 97, 10}});
  }
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.6);
  return img;
}

namespace {

const Col kShipGrey = Hex(0x7C838A);
const Col kTeak = Hex(0xA48C66);

// Adds the outline without painting it, so it can serve as hull, deck and foam line. It is
// symmetrical about y 30.5, with the bow at x 2 and the stern at 244.5.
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
  const double y = 30.5;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const double dy : {-3.6, 0.0, 3.6}) {
    // The barrels run from half the house's size to 16 pixels past its face. For x 58, size 11 and
    // dir -1 they cover 31 to 52.5, and the house drawn later hides the part beyond 47.
    cairo_rectangle(cr, dir < 0 ? x - size - 16 : x + size * 0.5, y + dy - 0.9, size * 0.5 + 16, 1.8);
    FillWith(cr, CylinderAlong(y + dy - 0.9, y + dy + 0.9, Hex(0x60666C), l));
    cairo_rectangle(cr, dir < 0 ? x - size - 16 : x + size + 14, y + dy - 1.2, 2, 2.4);
    SetColour(cr, Hex(0x3A3E42));
    cairo_fill(cr);
  }
  // The turret house: a sloped face toward the guns, flat at the back.
  const double f = dir < 0 ? -1 : 1;
  ShadowRect(cr, x - size * 0.8, y - size * 0.62, size * 1.6, size * 1.24, 2);
  cairo_move_to(cr, x - f * size * 0.6, y - size * 0.62);
  cairo_line_to(cr, x + f * size * 0.55, y - size * 0.62);
  cairo_line_to(cr, x + f * size, y - size * 0.32);
  cairo_line_to(cr, x + f * size, y + size * 0.32);
  cairo_line_to(cr, x + f * size * 0.55, y + size * 0.62);
  cairo_line_to(cr, x - f * size * 0.6, y + size * 0.62);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x3C4248));
  cairo_fill_preserve(cr);
  FillWith(cr, CylinderAlong(y - size * 0.62, y + size * 0.62, Hex(0x9AA1A8), l));
  cairo_rectangle(cr, x - f * size * 0.35 - 1.5, y - size * 0.4, 3, 2.5);
  SetColour(cr, Hex(0x50565C));
  cairo_fill(cr);
  cairo_arc(cr, x - f * size * 0.3, y + size * 0.32, 1.3, 0, 2 * M_PI);
  SetColour(cr, Hex(0x50565C));
  cairo_fill(cr);
}

// The barrels start at the centre and the mounting is drawn over them, leaving 3.8 of their 7
// pixels in view. A side of -1 points up the picture and 1 points down.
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

void DrawWarship(cairo_t* cr) {
  const Light l = ScreenLight();
  WarshipHullPath(cr);
  SetColour(cr, Hex(0x4A5158));
  cairo_fill(cr);
  // Teak deck inside the grey gunwale, planks running fore and aft.
  cairo_save(cr);
  // Shrinks the outline about the hull's centre, leaving a grey border around the deck. Cairo
  // keeps the path in device space and outside the saved state, so the smaller outline survives
  // the restore.
  cairo_translate(cr, 123.25, 30.5);
  cairo_scale(cr, 0.965, 0.86);
  cairo_translate(cr, -123.25, -30.5);
  WarshipHullPath(cr);
  cairo_restore(cr);
  cairo_save(cr);
  // Preserving the path lets the same outline both limit the planks and take the teak fill.
  cairo_clip_preserve(cr);
  // Weakening the light's sideways part softens the cylinder shading, so the deck looks slightly
  // cambered and not like a tube.
  FillWith(cr, CylinderAlong(8, 53, kTeak, Light{l.x, l.y * 0.4, l.z}));
  cairo_set_line_width(cr, 0.35);
  Rng rng(41);
  for (double y = 8.5; y < 53; y += 1.6) {
    SetColour(cr, Scale(kTeak, 0.78));
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 247, y);
    cairo_stroke(cr);
    // The random start staggers the plank ends from row to row; within a row they are 22 pixels
    // apart. The fixed seed gives the same deck in the three stages.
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

  // The second turret has to follow the first, because its barrels start at x 55.5 and pass over
  // the first house, which reaches back to 64.6.
  MainTurret(cr, 58, 11, -1, l);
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
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // BevelRect paints a full rectangle, so this clip cuts its corners to the eight-sided deckhouse.
  cairo_clip(cr);
  BevelRect(cr, 98, 14, 84, 33, 2.2, kShipGrey, l);
  cairo_restore(cr);
  // Height is suggested by stacking: the tiers get smaller and lighter, from 1.06 to 1.24 times
  // the ship's grey, and each throws a shadow on the one below.
  ShadowRect(cr, 102, 18, 36, 25, 1.8);
  BevelRect(cr, 102, 18, 36, 25, 2.2, Scale(kShipGrey, 1.06), l);
  ShadowRect(cr, 105, 21, 22, 19, 1.8);
  BevelRect(cr, 105, 21, 22, 19, 2, Scale(kShipGrey, 1.14), l);
  ShadowRect(cr, 108, 24, 13, 13, 1.8);
  BevelRect(cr, 108, 24, 13, 13, 1.6, Scale(kShipGrey, 1.24), l);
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
  cairo_arc(cr, 131, 30.5, 2.2, 0, 2 * M_PI);
  FillWith(cr, Dome(131, 30.5, 2.2, Hex(0x7A8188), l));
  ShadowDisc(cr, 150, 31, 7.5, 2.5);
  cairo_save(cr);
  cairo_translate(cr, 150, 30.5);
  cairo_scale(cr, 9, 6.8);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the fill keeps the gradient in ship coordinates while the path remains an
  // oval of 9 by 6.8.
  cairo_restore(cr);
  FillWith(cr, Dome(150, 30.5, 9, Hex(0x6E757C), l));
  cairo_save(cr);
  cairo_translate(cr, 151, 30.5);
  cairo_scale(cr, 6.2, 4.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0x121416));
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0x50565C));
  // Five bars from 146 to 156, which stay inside the dark opening's width of 144.8 to 157.2.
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
  // Call this on an empty canvas before DrawWarship: the filter below would make holes in a hull
  // already drawn, and the hull is what hides the inner half of the foam line.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 44, 61);
  cairo_clip(cr);
  WarshipHullPath(cr);
  cairo_set_line_width(cr, 4.5);
  SetColour(cr, Hex(0xEEF6F8));
  cairo_stroke(cr);
  cairo_restore(cr);
  c.Filter([](Canvas::Sample s, double x, double y) {
    const double n = Fractal(x / 2.2, y / 2.2, 61, 3);
    // The cut-off rises from -0.15 at the bow to 0.35 at x 44, so the foam breaks up towards the
    // stern. Past x 22 it exceeds 0.1 and the blue tint no longer occurs.
    if (n < -0.15 + x / 44.0 * 0.5) s.alpha = 0;
    else if (n < 0.1) s.colour = Hex(0xB0D2E2);
    return s;
  });
}

}  // namespace

// Stages work as in Fortress. The hull fills y 5 to 56, and the rows left above and below give the
// foam room.
Image Warship(int stage) {
  Canvas c(247, 61);
  BowWave(c);
  DrawWarship(c.cr());
  Weather(c, 9, 0.06);
  if (stage == 1) {
    const std::vector<Hole> holes = {{70, 20, 3.5}, {150, 44, 4.5}, {205, 40, 3},
                                     {118, 18, 2.5}, {40, 38, 2.5}};
    Damage(c, 43, holes, false);
    // The plumes rise from three of the five holes, with source radii larger than the holes
    // themselves.
    Smoke(c, 47, {{150, 44, 6.5}, {70, 20, 5}, {205, 40, 4.5}});
  } else if (stage == 2) {
    const std::vector<Hole> holes = {{84, 30, 9}, {145, 30, 10}, {200, 26, 7}, {40, 32, 5},
                                     {120, 46, 5}, {175, 16, 4}};
    Damage(c, 53, holes, true);
    Break(c, 59, 5, {{247, 50, 14}, {160, 62, 8}, {30, 6, 6}});
  }
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.6);
  return img;
}

}  // namespace art
