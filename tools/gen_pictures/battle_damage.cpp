// Battle damage shared by the bosses: cast shadows of raised parts, weathered
// steel, shell holes and soot, smoke, and the broken outline of a wreck.
#include <algorithm>
#include <cmath>

#include "tools/gen_pictures/gen_pictures.h"

namespace art {

void ShadowRect(cairo_t* cr, double x, double y, double w, double h, double lift) {
  cairo_rectangle(cr, x + lift, y + lift, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

void ShadowDisc(cairo_t* cr, double x, double y, double r, double lift) {
  cairo_arc(cr, x + lift, y + lift, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

// A faint mottling of the steel so large plates do not look flat.
void Weather(Canvas& c, std::uint32_t seed, double amount) {
  c.Filter([&](Canvas::Sample s, double x, double y) {
    const double n = Fractal(x / 5.0, y / 5.0, seed, 4);
    s.colour = Scale(s.colour, 1 + n * amount);
    return s;
  });
}

// Battle damage: soot spreading from shell holes with glowing rims and, for a
// wreck, charred and cracked armour with fires burning in the cracks.
void Damage(Canvas& c, std::uint32_t seed, const std::vector<Hole>& holes, bool wreck) {
  c.Filter([&](Canvas::Sample s, double x, double y) {
    const double blot = Fractal(x / 7.0, y / 7.0, seed, 4);
    const double grain = Fractal(x / 2.0, y / 2.0, seed + 7, 2);
    double soot = wreck ? 0.55 + blot * 0.3 : std::max(0.0, blot - 0.35) * 0.8;
    for (const Hole& h : holes) {
      // Scorch marks splay out from each hole in uneven streaks.
      const double a = std::atan2(y - h.y, x - h.x);
      const double streak = 0.75 + 0.45 * Noise(a * 2.2 + h.x, h.y, seed + 13);
      const double d = std::hypot(x - h.x, y - h.y) / (h.r * 4.2 * streak);
      soot = std::max(soot, std::exp(-d * d) * (1.05 + blot * 0.3));
    }
    if (wreck) {
      const double grey = (s.colour.r + s.colour.g + s.colour.b) / 3;
      s.colour = Mix(s.colour, Col{grey, grey * 0.9, grey * 0.82}, 0.75);
    }
    s.colour = Scale(s.colour, 1 - std::clamp(soot, 0.0, 0.92) * 0.85 + grain * 0.05);
    if (wreck) {
      // Cracks run where a smooth noise crosses zero; some still glow.
      const double crack = std::fabs(Fractal(x / 16.0, y / 16.0, seed + 5, 3));
      if (crack < 0.035) {
        s.colour = Noise(x / 6.0, y / 6.0, seed + 9) > 0.4 ? Hex(0xE86A1E) : Hex(0x141010);
      }
    }
    for (const Hole& h : holes) {
      const double d = std::hypot(x - h.x, y - h.y) + Noise(x * 0.8, y * 0.8, seed + 3) * h.r * 0.3;
      if (d < h.r) {
        const bool flame = wreck && Noise(x * 0.7, y * 0.7, seed + 11) > 0.45;
        s.colour = flame ? Mix(Hex(0xF06A1C), Hex(0xFFD060), std::clamp(grain + 0.5, 0.0, 1.0))
                         : Mix(Hex(0x100C0A), Hex(0x2E221A), std::clamp(grain + 0.5, 0.0, 1.0));
      } else if (d < h.r + (wreck ? 0.9 : 1.4)) {
        s.colour = Mix(Hex(0xE8641C), Hex(0xFFB838), std::clamp(grain + 0.5, 0.0, 1.0));
      } else if (d < h.r + 3) {
        s.colour = Mix(Hex(0x3A2A22), s.colour, (d - h.r - 1.4) / 1.6);
      }
    }
    return s;
  });
}

// Smoke rising from the damage and drifting to the lower right: solid grey at its
// heart, a checkerboard of grey pixels at its thin edges so the ground shows through.
void Smoke(Canvas& c, std::uint32_t seed, const std::vector<Hole>& sources) {
  c.Paint([&](double x, double y) {
    Canvas::Sample s{{0, 0, 0}, 0};
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    for (const Hole& h : sources) {
      // Distance along and across the drift, the plume widening downwind.
      const double ax = x - h.x, ay = y - h.y;
      const double along = (ax * 0.8 + ay * 0.6), across = (-ax * 0.6 + ay * 0.8);
      if (along < -h.r) continue;
      const double width = h.r * (0.8 + std::max(0.0, along) / (h.r * 3.5));
      const double length = h.r * 3.2;
      const double puff = Fractal(x / 3.5, y / 3.5, seed, 3);
      const double density =
          1 - std::hypot(across / width, std::max(0.0, along) / length) - std::max(0.0, -along) / h.r +
          puff * 0.45;
      if (density <= 0) continue;
      const bool solid = density > 0.45;
      if (!solid && (px + py) % 2) continue;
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
    const double edge = std::min({x, y, w - x, h - y});
    const double n = Fractal(x / 6.0, y / 6.0, seed, 3);
    if (edge < edgeDepth * (0.5 + n)) return 0.0;
    for (const Hole& g : gaps) {
      if (std::hypot(x - g.x, y - g.y) + n * g.r * 0.6 < g.r) return 0.0;
    }
    return 1.0;
  });
}

}  // namespace art
