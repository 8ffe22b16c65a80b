// The five enemy aircraft types: propeller fighters, each with its own livery and
// heading, two frames apiece that differ only in the turning propellers, and their
// black shadows.
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

namespace {

// LiveryOf fills this by position, so a field moved or added here must be moved or added in all
// five initialisers. Swapped neighbours of the same type, such as two of the flags, would still
// compile.
struct Livery {
  double heading;  // radians clockwise from nose-up
  bool twin;       // a twin-engined heavy fighter
  bool elliptic;   // rounded wings; otherwise straight tapered
  // base covers the whole aircraft and is scaled down for seams and canopy frame. camo is used
  // only when camouflaged is set. accent colours the cowling or nacelle fronts and the spinner,
  // and also the tail when redTail is set.
  Col base, camo, accent;
  bool camouflaged;
  bool redTail;
  bool wingStripes;
  bool bodyBand;
};

// Any type other than 14, 17, 20 or 23 gets the silver livery. Cairo's y axis points down, so a
// positive angle turns clockwise: at 90 degrees the nose, drawn at (0, -23), lands at (23, 0),
// pointing right.
Livery LiveryOf(int type) {
  const double deg = M_PI / 180;
  switch (type) {
    case 14:  // dark grey with a yellow cowling, heading left
      return {-90 * deg, false, true, Hex(0x565C64), Hex(0x3E434A), Hex(0xD8B02C), true, false,
              false, false};
    case 17:  // olive with a white band, heading down-left
      return {225 * deg, false, false, Hex(0x6E7438), Hex(0x424C24), Hex(0x8A8E4A), true, false,
              false, true};
    case 20:  // desert tan twin, heading down
      return {180 * deg, true, false, Hex(0xBCA06C), Hex(0x8C6C40), Hex(0x705A3A), true, false,
              false, false};
    case 23:  // navy with white wing stripes, heading down-right
      return {135 * deg, false, false, Hex(0x34466E), Hex(0x283654), Hex(0x8CB4DC), false, false,
              true, false};
    default:  // 26: silver with a red nose and tail, heading right
      return {90 * deg, false, true, Hex(0xA8AEB4), Hex(0x8A9096), Hex(0xC82A20), false, true,
              false, false};
  }
}

// Half-width of the fuselage at y (nose up, origin at the picture's centre).
double FuselageHalfWidth(const Livery& l, double y) {
  if (l.twin) {
    if (y < -22 || y > 26) return 0;
    if (y < -14) return 1.5 + (y + 22) / 8 * 2.2;
    return 3.7 - std::max(0.0, y - 2) / 24 * 2.4;
  }
  if (y < -23 || y > 26) return 0;
  // The single-engined body is blunt: 3.8 at the nose, 4.7 at y -14, then an even taper to 1.4 at
  // y 26.
  if (y < -14) return 3.8 + (y + 23) / 9 * 0.9;
  return 4.7 - std::max(0.0, y + 14) / 40 * 3.3;
}

// Distance of each engine from the centreline. Nacelle outlines, their accent paint, the propeller
// hubs and the shading all use it, so they move together.
constexpr double kNacelleX = 11.5;

// Like the other path helpers, this only adds a closed outline to the current path in nose-up
// coordinates. The caller decides whether to fill it or clip to it.
void FuselagePath(cairo_t* cr, const Livery& l) {
  if (l.twin) {
    cairo_move_to(cr, 0, -23);
    cairo_curve_to(cr, 2.6, -23, 3.7, -17, 3.7, -12);
    cairo_curve_to(cr, 3.7, 0, 2.6, 14, 1.3, 25.5);
    cairo_curve_to(cr, 1, 26.6, -1, 26.6, -1.3, 25.5);
    cairo_curve_to(cr, -2.6, 14, -3.7, 0, -3.7, -12);
    cairo_curve_to(cr, -3.7, -17, -2.6, -23, 0, -23);
    cairo_close_path(cr);
    return;
  }
  cairo_move_to(cr, -3.8, -23);
  cairo_line_to(cr, 3.8, -23);
  cairo_curve_to(cr, 4.6, -20, 4.8, -16, 4.7, -12);
  cairo_curve_to(cr, 4.5, -4, 3.6, 8, 1.4, 25);
  cairo_curve_to(cr, 1, 26.5, -1, 26.5, -1.4, 25);
  cairo_curve_to(cr, -3.6, 8, -4.5, -4, -4.7, -12);
  cairo_curve_to(cr, -4.8, -16, -4.6, -20, -3.8, -23);
  cairo_close_path(cr);
}

// s is -1 for the left wing and 1 for the right and multiplies x only, so both halves mirror each
// other. The root lies on the centreline, under the fuselage.
void HalfWingPath(cairo_t* cr, const Livery& l, double s) {
  if (l.twin) {
    cairo_move_to(cr, 0, -8.5);
    cairo_line_to(cr, s * 28.5, -4.5);
    cairo_curve_to(cr, s * 30, -4.2, s * 30, 0.2, s * 28.5, 0.5);
    cairo_line_to(cr, 0, 4.5);
  } else if (l.elliptic) {
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, s * 6, -10.5);
    cairo_curve_to(cr, s * 16, -11, s * 26, -8.5, s * 28, -4.5);
    cairo_curve_to(cr, s * 28.6, -3, s * 27, -1.5, s * 24, -1);
    cairo_curve_to(cr, s * 16, 0.5, s * 8, 2, 0, 2.5);
  } else {
    cairo_move_to(cr, 0, -10);
    cairo_line_to(cr, s * 26.5, -6.5);
    cairo_curve_to(cr, s * 28.2, -6.3, s * 28.2, -1.2, s * 26.5, -1);
    cairo_line_to(cr, 0, 2.5);
  }
  cairo_close_path(cr);
}

// One tailplane shape serves all the types; s mirrors it as in HalfWingPath.
void HalfTailPath(cairo_t* cr, double s) {
  cairo_move_to(cr, 0, 16.5);
  cairo_line_to(cr, s * 9.5, 18.8);
  cairo_curve_to(cr, s * 12, 19.3, s * 12, 22.6, s * 9.5, 22.8);
  cairo_line_to(cr, 0, 23.5);
  cairo_close_path(cr);
}

// Spans 2.9 either side of x and y from -17 to 5. NormalAt repeats these limits as plain numbers,
// so change both together.
void NacellePath(cairo_t* cr, double x) { RoundedRect(cr, x - 2.9, -17, 5.8, 22, 2.8); }

// The outline of the whole airframe; with afterEachPart, that runs once each part is
// on the path (to fill the parts one by one, where the left and right halves, drawn
// in opposite turns, would otherwise cancel out where they overlap).
void AirframePath(cairo_t* cr, const Livery& l, const std::function<void()>& afterEachPart = {}) {
  const auto next = [&] {
    if (afterEachPart) afterEachPart();
  };
  FuselagePath(cr, l);
  next();
  for (const double s : {-1.0, 1.0}) {
    HalfWingPath(cr, l, s);
    next();
    HalfTailPath(cr, s);
    next();
    if (l.twin) {
      NacellePath(cr, s * kNacelleX);
      next();
    }
  }
}

// A propeller whose hub is at (x, y): frame 0 shows the blades broadside, frame 1
// foreshortened inside the pale disc of their blur.
void DrawPropeller(cairo_t* cr, double x, double y, int frame, double half, Col spinner) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // half is the distance from hub to blade tip. Any frame other than 0 gets the blurred view.
  if (frame == 0) {
    cairo_move_to(cr, x - half, y);
    cairo_line_to(cr, x + half, y);
    cairo_set_line_width(cr, 1.7);
    SetColour(cr, Hex(0x26282A));
    cairo_stroke(cr);
    // Yellow tips over the last 1.6 units of each blade, for example from 10.4 to 12 when half is
    // 12. They reuse the line width set for the blades.
    for (const double s : {-1.0, 1.0}) {
      cairo_move_to(cr, x + s * (half - 1.6), y);
      cairo_line_to(cr, x + s * half, y);
      SetColour(cr, Hex(0xE8C83A));
      cairo_stroke(cr);
    }
  } else {
    cairo_move_to(cr, x - half, y);
    cairo_line_to(cr, x + half, y);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0xA4A8A6));
    cairo_stroke(cr);
    // The foreshortened blade reaches 0.4 of the full length, 4.8 for a half of 12, and is tilted
    // slightly so it does not lie flat on the blur line.
    cairo_move_to(cr, x - half * 0.4, y - 0.3);
    cairo_line_to(cr, x + half * 0.4, y + 0.3);
    cairo_set_line_width(cr, 2.2);
    SetColour(cr, Hex(0x26282A));
    cairo_stroke(cr);
  }
  // The spinner comes last so that it covers the middle of the blades. Its tip points towards the
  // nose, 3.6 ahead of the hub.
  cairo_move_to(cr, x - 2.3, y + 1.2);
  cairo_curve_to(cr, x - 2.3, y - 2, x - 0.8, y - 3.6, x, y - 3.6);
  cairo_curve_to(cr, x + 0.8, y - 3.6, x + 2.3, y - 2, x + 2.3, y + 1.2);
  cairo_close_path(cr);
  SetColour(cr, spinner);
  cairo_fill(cr);
}

void Insignia(cairo_t* cr, double x, double y) {
  cairo_arc(cr, x, y, 2.7, 0, 2 * M_PI);
  SetColour(cr, Hex(0xF0F0E8));
  cairo_fill(cr);
  cairo_move_to(cr, x, y - 1.9);
  cairo_line_to(cr, x + 1.9, y);
  cairo_line_to(cr, x, y + 1.9);
  cairo_line_to(cr, x - 1.9, y);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1A1A1E));
  cairo_fill(cr);
}

// Flat colours and markings, nose up; the shading pass lights them afterwards.
void DrawAirframe(cairo_t* cr, const Livery& l, int type) {
  SetColour(cr, l.base);
  AirframePath(cr, l, [cr] { cairo_fill(cr); });

  // The markings are painted in a group and laid on through the airframe's shape,
  // itself made part by part: a clip to the whole outline at once would leave them
  // out where parts drawn in opposite turns overlap.
  cairo_push_group(cr);
  SetColour(cr, Col{1, 1, 1});
  AirframePath(cr, l, [cr] { cairo_fill(cr); });
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_push_group(cr);
  if (l.camouflaged) {
    Rng rng(static_cast<std::uint64_t>(type) * 31);
    SetColour(cr, l.camo);
    for (int i = 0; i < 16; ++i) {
      cairo_save(cr);
      cairo_translate(cr, rng.Uniform(-28, 28), rng.Uniform(-14, 26));
      cairo_rotate(cr, rng.Uniform(0, M_PI));
      cairo_scale(cr, rng.Uniform(2.5, 5.0), rng.Uniform(1.3, 2.4));
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  if (l.redTail) {
    cairo_rectangle(cr, -14, 15.5, 28, 12);
    SetColour(cr, l.accent);
    cairo_fill(cr);
  }
  if (l.bodyBand) {
    cairo_rectangle(cr, -6, 8, 12, 2.6);
    SetColour(cr, Hex(0xE6E6DC));
    cairo_fill(cr);
  }
  if (l.wingStripes) {
    for (const double s : {-1.0, 1.0}) {
      cairo_rectangle(cr, s > 0 ? 13 : -16.5, -12, 3.5, 16);
      SetColour(cr, Hex(0xE6E6DC));
      cairo_fill(cr);
    }
  }
  // Control surfaces: a dark seam along the trailing edge of wings and tail.
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, Scale(l.base, 0.55));
  for (const double s : {-1.0, 1.0}) {
    cairo_move_to(cr, s * 8, l.twin ? 1.8 : 0.2);
    cairo_line_to(cr, s * 24, l.twin ? -0.8 : -2.6);
    cairo_move_to(cr, s * 2, 20.8);
    cairo_line_to(cr, s * 10, 20.6);
  }
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);

  for (const double s : {-1.0, 1.0}) Insignia(cr, s * 19, l.twin ? -1.8 : -4.5);

  if (!l.twin) {
    // Cowling and exhaust stubs.
    cairo_save(cr);
    FuselagePath(cr, l);
    cairo_clip(cr);
    cairo_rectangle(cr, -6, -24, 12, 9);
    SetColour(cr, l.accent);
    cairo_fill(cr);
    cairo_restore(cr);
    for (const double s : {-1.0, 1.0}) {
      for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, s * 4.2 - 0.6, -20 + i * 2.2, 1.2, 1.3);
        SetColour(cr, Hex(0x24201C));
        cairo_fill(cr);
      }
    }
    // Wing cannons poking out of the leading edge.
    for (const double s : {-1.0, 1.0}) {
      const double edge = l.elliptic ? -10.8 : -8.4;  // the leading edge at x 12
      cairo_rectangle(cr, s * 12 - 0.5, edge - 2.8, 1.0, 4);
      SetColour(cr, Hex(0x2A2A2C));
      cairo_fill(cr);
    }
  } else {
    for (const double s : {-1.0, 1.0}) {
      cairo_save(cr);
      NacellePath(cr, s * kNacelleX);
      cairo_clip(cr);
      cairo_rectangle(cr, s * kNacelleX - 4, -18, 8, 6);
      SetColour(cr, l.accent);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Glazed nose with its gun.
    cairo_arc(cr, 0, -18.5, 2.4, 0, 2 * M_PI);
    SetColour(cr, Hex(0x3C7482));
    cairo_fill(cr);
    cairo_rectangle(cr, -0.5, -26, 1.0, 5);
    SetColour(cr, Hex(0x2A2A2C));
    cairo_fill(cr);
  }

  // Fin along the tail, then the canopy.
  RoundedRect(cr, -0.8, 14, 1.6, 12.5, 0.8);
  SetColour(cr, Scale(l.redTail ? l.accent : l.base, 0.7));
  cairo_fill(cr);
  EllipsePath(cr, 0, -4, 2.5, 6);
  SetColour(cr, Hex(0x2C5C6C));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, Scale(l.base, 0.5));
  cairo_stroke(cr);
  cairo_move_to(cr, -2.4, -4);
  cairo_line_to(cr, 2.4, -4);
  cairo_stroke(cr);
}

void DrawPropellers(cairo_t* cr, const Livery& l, int frame) {
  if (l.twin) {
    // The hubs sit just ahead of the nacelle fronts at -17. With a half of 9 the inner tips stop
    // 2.5 from the centreline, so the two propellers do not overlap.
    for (const double s : {-1.0, 1.0}) DrawPropeller(cr, s * kNacelleX, -17.8, frame, 9, l.accent);
  } else {
    DrawPropeller(cr, 0, -24, frame, 12, l.redTail ? l.accent : Scale(l.accent, 0.8));
  }
}

// The surface normal at a point of the airframe, nose up: the fuselage and the
// nacelles are cylinders, the wings are flat with a slight dihedral.
void NormalAt(const Livery& l, double x, double y, double& nx, double& ny, double& nz) {
  nx = 0;
  ny = 0;
  nz = 1;
  // The fuselage is tested first and so wins wherever it overlaps a wing.
  const double w = FuselageHalfWidth(l, y);
  if (std::fabs(x) < w) {
    // Across the cylinder nx grows with the distance from the axis: half-way out it is 0.5 and nz
    // 0.87. The clamp at 0.95 keeps nz at 0.31 or more, so the sides never turn fully edge-on.
    const double u = std::clamp(x / w, -0.95, 0.95);
    nx = u;
    nz = std::sqrt(1 - u * u);
    return;
  }
  if (l.twin && std::fabs(std::fabs(x) - kNacelleX) < 2.9 && y > -17 && y < 5) {
    // Measured on the right-hand side, then given back its sign. At x -13 the offset is 1.5, or
    // 0.52 of the radius, and becomes -0.52, so the outer side of the left nacelle faces left.
    const double u = std::clamp((std::fabs(x) - kNacelleX) / 2.9 * (x < 0 ? -1 : 1), -0.95, 0.95);
    nx = u;
    nz = std::sqrt(1 - u * u);
    return;
  }
  nx = x < 0 ? -0.1 : 0.1;
  nz = 0.995;
}

}  // namespace

// The aircraft is drawn already turned to its heading, shaded pixel by pixel, given its
// propellers, and only then reduced and rimmed. type must be the same for both frames, or their
// liveries differ.
Image Fighter(int type, int frame) {
  const Livery l = LiveryOf(type);
  Canvas c(64, 64);
  cairo_t* cr = c.cr();
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, l.heading);
  DrawAirframe(cr, l, type);

  // NormalAt answers in nose-up coordinates, so the light has to be expressed in that frame too.
  const Light light = LightInFrame(l.heading);
  const double cs = std::cos(l.heading), sn = std::sin(l.heading);
  c.Filter([&](Canvas::Sample s, double px, double py) {
    const double dx = px - 32, dy = py - 32;
    // Undoes the heading to find the pixel's place on the nose-up aircraft. Heading right (cs 0,
    // sn 1), a pixel 10 to the right of centre gives bx 0 and by -10, which is on the nose.
    const double bx = dx * cs + dy * sn, by = -dx * sn + dy * cs;
    double nx, ny, nz;
    NormalAt(l, bx, by, nx, ny, nz);
    s.colour = Scale(s.colour, Shade(light, nx, ny, nz));
    return s;
  });
  // Added after the shading pass so that blades and spinner keep their flat colours; the canvas is
  // still turned, so nose-up coordinates apply.
  DrawPropellers(cr, l, frame);
  Image img = c.Reduce(Kind::Keyed);
  DarkenRim(img, 0.55);
  return img;
}

Image FighterShadow(int type) {
  const Livery l = LiveryOf(type);
  Canvas c(32, 32);
  cairo_t* cr = c.cr();
  cairo_translate(cr, 16, 16);
  cairo_scale(cr, 0.5, 0.5);
  cairo_rotate(cr, l.heading);
  SetColour(cr, Col{0, 0, 0});
  AirframePath(cr, l, [cr] { cairo_fill(cr); });
  return c.Reduce(Kind::Shadow);
}

}  // namespace art
