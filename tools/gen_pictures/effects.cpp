// Shots, the player's bullet and the eight explosion frames.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

// A near-black rim and a bright core, so that each shot reads on light ground by
// its rim and on dark ground by its core, the red one as much as the yellow one.
Image Shot(int number) {
  const Col body = number == 37 ? Hex(0xFF3A22) : Hex(0xFFD828);
  const Col hot = number == 37 ? Hex(0xFF9478) : Hex(0xFFF8C0);
  const Rgb rim = number == 37 ? Rgb{34, 6, 4} : Rgb{34, 24, 4};
  Canvas c(6, 6);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_radial(2.4, 2.4, 0.2, 3, 3, 3);
  AddStop(p, 0, Hex(0xFFFFF4));
  AddStop(p, 0.26, hot);
  AddStop(p, 0.58, body);
  AddStop(p, 1, Scale(body, 0.8));
  cairo_arc(cr, 3, 3, 3, 0, 2 * M_PI);
  FillWith(cr, p);
  Image img = c.Reduce(Kind::Keyed);
  OutlineRim(img, rim);
  return img;
}

// White down the middle inside a dark red rim, so that it reads over sea, sand and
// forest alike.
Image PlayerBullet() {
  Canvas c(6, 6);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 1, 0, 4, 6, 2);
  SetColour(cr, Hex(0xFFFFF4));
  cairo_fill(cr);
  Image img = c.Reduce(Kind::Keyed);
  OutlineRim(img, Rgb{122, 12, 8});
  return img;
}

namespace {

struct Stop {
  double at;
  std::uint32_t rgb;
};

// The colour of fire by its heat, from soot to white-hot.
Col FireColour(double t) {
  static const Stop ramp[] = {{0.00, 0x3A2A24}, {0.10, 0x5E1C10}, {0.20, 0x9A2410},
                              {0.32, 0xD0481A}, {0.45, 0xF2801E}, {0.58, 0xFFB82E},
                              {0.72, 0xFFE27A}, {0.86, 0xFFF8D0}, {1.00, 0xFFFFFF}};
  t = std::clamp(t, 0.0, 1.0);
  for (std::size_t i = 1; i < std::size(ramp); ++i) {
    if (t <= ramp[i].at) {
      const double f = (t - ramp[i - 1].at) / (ramp[i].at - ramp[i - 1].at);
      return Mix(Hex(ramp[i - 1].rgb), Hex(ramp[i].rgb), f);
    }
  }
  return Hex(0xFFFFFF);
}

struct Stage {
  double radius, heat, breakup, smoke;
};

}  // namespace

// Frame 47 is the first shown: a small white-hot flash; the fireball is largest at
// 44; from there it breaks up, cools and dies to embers and smoke at 40.
Image Explosion(int number) {
  static const Stage stages[] = {
      {8.5, 1.00, 0.00, 0.0},   // 47
      {13.5, 0.95, 0.00, 0.0},  // 46
      {19.5, 0.85, 0.03, 0.0},  // 45
      {25.0, 0.72, 0.08, 0.1},  // 44
      {24.0, 0.50, 0.26, 0.3},  // 43
      {23.5, 0.36, 0.45, 0.5},  // 42
      {23.0, 0.26, 0.64, 0.7},  // 41
      {22.5, 0.17, 0.82, 0.9},  // 40
  };
  const int k = 47 - number;
  const Stage st = stages[k];
  Canvas c(64, 64);
  c.Paint([&](double x, double y) {
    const double dx = x - 32, dy = y - 32;
    const double d = std::hypot(dx, dy), th = std::atan2(dy, dx);
    const double billow = Fractal(x / 7.0 + k * 0.4, y / 7.0 - k * 0.3, 21, 4);
    // The billows may not reach the picture's edge, or the fireball shows a straight cut.
    double density = 1 - d / st.radius + 0.5 * billow - std::max(0.0, d - 28.0) * 0.25;
    if (k <= 1) {
      // Rays of the first flash.
      const double ray = std::pow(std::max(0.0, std::cos(4 * th + 0.4)), 12) +
                         0.6 * std::pow(std::max(0.0, std::cos(4 * th + 0.4 + M_PI / 4)), 16);
      density += ray * std::max(0.0, 1 - d / (st.radius * 2.4)) * 1.1;
    }
    const double holes = Fractal(x / 4.2, y / 4.2, 37, 3);
    const bool broken = holes < -1 + 1.75 * st.breakup;
    Canvas::Sample s{{0, 0, 0}, 0};
    if (density > 0 && !broken) {
      const double grain = Fractal(x / 2.5, y / 2.5, 53 + k, 2);
      double heat = st.heat * (0.42 + 0.85 * density) + 0.1 * grain;
      // Cooling starts at the rim of the broken fireball.
      s = {FireColour(heat), 1};
      return s;
    }
    // Smoke lingers where the fire has gone, in dark grey-brown puffs that thin out
    // in the last frames.
    if (st.smoke > 0) {
      const double puff = Fractal(x / 7.5, y / 7.5 + k * 0.25, 71, 4);
      const double smoke = 1 - d / (st.radius * 1.08) + 0.6 * puff;
      const double gaps = Fractal(x / 5.5, y / 5.5, 91, 3);
      const double thinning = std::max(0.0, k - 5.0) * 0.36;
      if (smoke > 0.08 + (1 - st.smoke) * 0.5 && gaps > -0.55 + thinning) {
        const double lit = Fractal((x - 1.2) / 7.5, (y - 1.2) / 7.5 + k * 0.25, 71, 4) - puff;
        s = {Mix(Hex(0x2A2422), Hex(0x7A706A), std::clamp(0.45 + puff * 0.6 + lit * 4, 0.0, 1.0)),
             1};
      }
    }
    // Sparks and embers thrown out by the blast.
    if (k >= 2) {
      const double spark = Noise(x * 0.9, y * 0.9, 97 + k);
      if (spark > 0.82 && d < std::min(st.radius * 1.12, 30.0)) s = {FireColour(0.3 + st.heat * 0.6), 1};
    }
    return s;
  });
  return c.Reduce(Kind::Keyed);
}

}  // namespace art
