// The ground of every tile is worked out pixel by pixel from fields that depend,
// within three pixels of an edge, only on that edge's corners and on textures that
// repeat every 32 pixels: two tiles whose edges carry the same class therefore
// draw the same pixels along them, and the map only joins such edges.
#include "tools/gen_level/tile_art.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "tools/gen_level/mountain_ridges.h"
#include "tools/gen_level/periodic_noise.h"
#include "tools/gen_level/tile_art_internal.h"

namespace level {

namespace {

constexpr float kPi = 3.14159265f;
// Within this share of the tile from an edge, the ground depends on that edge's
// corners alone; every effect that looks across an edge looks at most this far.
constexpr float kFlat = 3.0f / 32.0f;
constexpr float kMargin = 3.0f;

const Rgb kGrassDark{58, 106, 42}, kGrassLight{126, 168, 72}, kGrassTuft{44, 88, 36};
const Rgb kSandDry{224, 204, 148}, kSandWet{178, 158, 110};
const Rgb kShallow{76, 166, 178}, kDeep{24, 58, 124}, kFoam{236, 244, 244}, kCrest{104, 146, 200};
const Rgb kForestDeep{16, 46, 26}, kForestMid{40, 92, 40}, kForestLight{108, 154, 64};
const Rgb kRockValley{84, 88, 56}, kRockLow{118, 100, 76}, kRockMid{150, 138, 120}, kRockHigh{204, 198, 188},
    kSnow{246, 248, 252};
const Rgb kAsphalt{80, 80, 86}, kRoadLine{226, 226, 216}, kDash{238, 204, 86}, kVerge{176, 172, 160};
const Rgb kDeck{176, 168, 150}, kRail{86, 76, 66};

float Smooth(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Corner weight along one axis: flat near both edges, a straight ramp between,
// which rounds a lone corner into a curve that carries a diagonal coast on.
float Weight(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= kFlat) return 0.0f;
  if (t >= 1.0f - kFlat) return 1.0f;
  return (t - kFlat) / (1.0f - 2.0f * kFlat);
}

// The same with eased ends, for shading that must not crease where the ramp ends.
float SmoothWeight(float t) {
  const float u = Weight(t);
  return u * u * (3 - 2 * u);
}

// Zero on and near the edges, 1 in the middle: shapes a tile's own wobble.
float Window(float t) {
  if (t <= kMargin || t >= kTileSize - kMargin) return 0.0f;
  const float s = std::sin(kPi * (t - kMargin) / (kTileSize - 2 * kMargin));
  return s * s;
}

struct Crown {
  float x, y, r;
};

// The forest canopy: tree crowns scattered over one tile's area by rejection, so
// that they overlap only a little, and repeated every 32 pixels.
const std::vector<Crown>& Crowns() {
  static const std::vector<Crown> crowns = [] {
    std::vector<Crown> list;
    for (std::uint32_t i = 0; list.size() < 17 && i < 4000; ++i) {
      const Crown c{Hash01(i, 1) * 32, Hash01(i, 2) * 32, 4.2f + Hash01(i, 3) * 2.6f};
      bool fits = true;
      for (const Crown& o : list) {
        float dx = std::fabs(c.x - o.x), dy = std::fabs(c.y - o.y);
        dx = std::min(dx, 32 - dx);
        dy = std::min(dy, 32 - dy);
        if (std::sqrt(dx * dx + dy * dy) < 0.78f * (c.r + o.r)) fits = false;
      }
      if (fits) list.push_back(c);
    }
    return list;
  }();
  return crowns;
}

// Height of the canopy, 0 in the gaps and 1 at a crown's top; `which` names the
// crown that is highest there.
float CanopyHeight(float x, float y, int* which = nullptr) {
  const auto& crowns = Crowns();
  float best = 0.0f;
  for (std::size_t i = 0; i < crowns.size(); ++i) {
    const Crown& c = crowns[i];
    float dx = std::fmod(std::fabs(x - c.x), 32.0f), dy = std::fmod(std::fabs(y - c.y), 32.0f);
    dx = std::min(dx, 32 - dx);
    dy = std::min(dy, 32 - dy);
    const float q = 1.0f - (dx * dx + dy * dy) / (c.r * c.r);
    if (q > best) {
      best = q;
      if (which) *which = static_cast<int>(i);
    }
  }
  return std::sqrt(best);
}

// Rugged height for rock, 0..1: crests where the gradient noise crosses 0.
float RockHeight(float x, float y) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < 3; ++o) {
    const float n = PeriodicGradientNoise(x, y, 2 << o, 700u + static_cast<std::uint32_t>(o));
    const float ridge = 1.0f - std::fabs(n);
    sum += amplitude * ridge * ridge;
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

class TilePainter {
 public:
  explicit TilePainter(const TileKind& kind) : kind_(kind), ridges_(kind) {
    other_ = kGrass;
    mixed_ = false;
    for (char c : kind.corners) {
      if (c != kGrass) other_ = c;
      if (c != kind.corners[0]) mixed_ = true;
    }
  }

  Rgb Colour(float x, float y, char* ground) const {
    *ground = 'L';
    Rgb col = Grass(x, y);
    if (other_ == kWater) {
      const float d = Shape(x, y);
      if (d > 0) {
        col = Water(x, y, d);
        *ground = 'W';
      } else {
        col = Beach(x, y, d, col);
      }
    } else if (other_ == kForest) {
      const float d = Shape(x, y);
      if (d > 0) {
        col = Canopy(x, y, d);
        *ground = 'F';
      } else {
        col = Scale(col, 1.0f - 0.38f * CastShadow(x, y, d, 2.5f));
      }
    } else if (other_ == kMountain) {
      const float d = Shape(x, y);
      if (d > 0) {
        col = Rock(x, y, d, col);
        *ground = 'M';
      } else {
        col = Scale(col, 1.0f - 0.32f * CastShadow(x, y, d, 3.0f));
      }
    }
    if (kind_.roads) col = Road(x, y, col, ground);
    return col;
  }

 private:
  // 1 where a point outside the second ground lies in its shadow, `length` pixels
  // long and thrown away from the light at the top left; 0 elsewhere. It reads the
  // field at the point only, so two tiles agree wherever their fields do.
  float CastShadow(float x, float y, float d, float length) const {
    const float e = 0.25f;
    const float gx = (Shape(x + e, y) - Shape(x - e, y)) / (2 * e);
    const float gy = (Shape(x, y + e) - Shape(x, y - e)) / (2 * e);
    const float g = std::sqrt(gx * gx + gy * gy);
    if (g < 1e-4f) return 0.0f;
    const float towardsLight = -(gx + gy) / (g * 1.41421f);  // 1 when the ground lies up-left
    const float distance = -d / g;                            // pixels out from the edge
    return towardsLight > 0 && distance < length * towardsLight ? 1.0f : 0.0f;
  }

  // How much of the tile's second ground is present here, 0..1, from its corners.
  float Presence(float x, float y, bool smooth = false) const {
    const float sx = smooth ? SmoothWeight(x / kTileSize) : Weight(x / kTileSize);
    const float sy = smooth ? SmoothWeight(y / kTileSize) : Weight(y / kTileSize);
    const float w[4] = {(1 - sx) * (1 - sy), sx * (1 - sy), (1 - sx) * sy, sx * sy};
    float p = 0;
    for (int i = 0; i < 4; ++i) {
      if (kind_.corners[i] == other_) p += w[i];
    }
    return p;
  }

  // This tile's own wobble of its boundary, nothing near the edges.
  float Wobble(float x, float y) const {
    if (!mixed_) return 0.0f;
    const float n = PeriodicNoise(x, y, 3, 900u + static_cast<std::uint32_t>(kind_.number));
    return Window(x) * Window(y) * (n - 0.5f) * 0.45f;
  }

  // Signed field of the second ground: above 0 inside it.
  float Shape(float x, float y) const {
    float p = Presence(x, y);
    float d = 0;
    if (other_ == kWater) {
      const float n = PeriodicFbm(x, y, 2, 3, 11);
      d = p - 0.5f + 4 * p * (1 - p) * 0.7f * (n - 0.5f);
    } else if (other_ == kForest) {
      d = p - 0.5f + 4 * p * (1 - p) * 0.8f * (CanopyHeight(x, y) - 0.5f);
    } else if (other_ == kMountain) {
      // The crests run out into the grass as spurs.
      d = p - 0.5f + 4 * p * (1 - p) * (0.4f * (RockHeight(x, y) - 0.5f) + 0.35f * ridges_.Crests(x, y));
    } else {
      return -1.0f;
    }
    return d + Wobble(x, y);
  }

  // Mottled grass without features as large as a tile, whose repeats would show.
  Rgb Grass(float x, float y) const {
    const float patch = PeriodicFbm(x, y, 4, 3, 22);
    Rgb col = Mix(kGrassDark, kGrassLight, 0.28f + 0.55f * Smooth(0.3f, 0.7f, patch));
    const float grain = PeriodicNoise(x, y, 32, 23);
    col = Scale(col, 0.9f + 0.2f * grain);
    if (PeriodicNoise2(x, y, 16, 32, 25) > 0.8f) col = Mix(col, kGrassTuft, 0.5f);
    if (PeriodicNoise2(x + 0.5f, y + 0.5f, 32, 16, 27) > 0.82f) col = Mix(col, kGrassLight, 0.45f);
    return col;
  }

  Rgb Water(float x, float y, float d) const {
    Rgb col = Mix(kShallow, kDeep, Smooth(0.0f, 0.32f, d));
    col = Scale(col, 0.88f + 0.22f * PeriodicFbm(x, y, 2, 3, 31));
    // Short wave crests, stretched across, with a dark trough under each.
    const float wave = PeriodicNoise2(x, y, 8, 24, 33);
    const float below = PeriodicNoise2(x, y - 0.75f, 8, 24, 33);
    if (wave > 0.7f) col = Mix(col, kCrest, 0.3f + 1.5f * (wave - 0.7f));
    else if (below > 0.72f) col = Scale(col, 0.86f);
    if (PeriodicNoise2(x, y, 16, 32, 34) > 0.86f) col = Mix(col, kFoam, 0.25f);
    if (d < 0.06f) {
      const float foam = 1.0f - d / 0.06f;
      if (PeriodicNoise(x, y, 16, 37) < 0.25f + foam * 0.9f) col = Mix(col, kFoam, 0.35f + 0.55f * foam);
    } else if (std::fabs(d - 0.14f) < 0.018f && PeriodicNoise(x, y, 8, 39) > 0.35f) {
      col = Mix(col, kFoam, 0.3f);
    }
    return col;
  }

  Rgb Beach(float x, float y, float d, Rgb grass) const {
    const float grain = PeriodicNoise(x, y, 32, 41);
    if (d > -0.05f) return Scale(kSandWet, 0.94f + 0.12f * grain);
    Rgb sand = Scale(kSandDry, 0.93f + 0.1f * grain);
    if (PeriodicNoise(x, y, 16, 43) > 0.82f) sand = Mix(sand, kSandWet, 0.4f);
    if (d > -0.25f) return sand;
    const float t = (d + 0.33f) / 0.08f;  // 1 at the sand, 0 at the grass
    return PeriodicNoise(x, y, 16, 45) < t ? Mix(sand, grass, 0.35f) : grass;
  }

  Rgb Canopy(float x, float y, float d) const {
    int which = 0;
    const float h = CanopyHeight(x, y, &which);
    const float e = 0.25f;
    const float gx = CanopyHeight(x + e, y) - CanopyHeight(x - e, y);
    const float gy = CanopyHeight(x, y + e) - CanopyHeight(x, y - e);
    Rgb col = Mix(kForestDeep, kForestMid, std::pow(h, 0.7f));
    const float tint = Hash01(static_cast<std::uint32_t>(which), 7);
    col = Mix(col, Rgb{col.r * 1.15f, col.g * 1.05f, col.b * 0.8f}, tint);
    const float lit = std::clamp(-(gx + gy) * 1.6f, 0.0f, 1.0f);
    col = Mix(col, kForestLight, lit * h * 0.85f);
    const float shade = std::clamp((gx + gy) * 1.4f, 0.0f, 1.0f);
    col = Mix(col, kForestDeep, shade * 0.6f);
    col = Scale(col, 0.92f + 0.16f * PeriodicNoise(x, y, 32, 51));
    if (d < 0.04f) col = Scale(col, 0.72f);
    return col;
  }

  // Height of the rock for its shading: the massif rising from the grass, its
  // crests and valleys, and a rough surface of crags.
  float Elevation(float x, float y) const {
    const float p = Presence(x, y, true);
    return 0.35f * Smooth(0.3f, 0.7f, p) + p * (0.9f * ridges_.Height(x, y) + 0.12f * RockHeight(x, y)) +
           Wobble(x, y);
  }

  Rgb Rock(float x, float y, float d, Rgb grass) const {
    const float e = 0.25f;
    const float gx = (Elevation(x + e, y) - Elevation(x - e, y)) / (2 * e);
    const float gy = (Elevation(x, y + e) - Elevation(x, y - e)) / (2 * e);
    // A light from the top left, as on every picture of the game: the flanks that
    // face it are bright, the ones turned away fall into deep shade.
    const float nx = -gx * 9.0f, ny = -gy * 9.0f, nz = 1.0f;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lambert = (-nx * 0.62f - ny * 0.62f + nz * 0.48f) / len;
    const float lit = 0.5f + 0.5f * lambert;
    const float shade = 0.2f + 1.25f * lit * lit;
    // Valley floors hold scrub and scree, the flanks brown rock, the crests pale
    // stone and the highest of them snow.
    const float ridge = Presence(x, y, true) * ridges_.Height(x, y);
    const float crest = Presence(x, y, true) * ridges_.Crests(x, y);
    const float crag = RockHeight(x, y);
    // Bare rock on the flanks, paler along the crests; the valley floors between
    // them hold scree and patches of scrub.
    Rgb col = Mix(kRockLow, kRockMid, Smooth(0.2f, 1.0f, ridge + 0.5f * (crag - 0.5f)));
    const float valley = Smooth(0.4f, 0.1f, crest + 0.3f * (crag - 0.5f));
    col = Mix(col, kRockValley, 0.55f * valley);
    if (PeriodicFbm(x, y, 8, 2, 65) < 0.25f + 0.45f * valley) col = Mix(col, kForestMid, 0.55f * valley + 0.1f);
    col = Mix(col, kRockHigh, Smooth(0.95f, 1.2f, ridge) * 0.45f);
    if (ridge > 1.2f && PeriodicNoise(x, y, 16, 63) < Smooth(1.2f, 1.4f, ridge) * 1.5f) col = Mix(kSnow, col, 0.1f);
    if (d < 0.06f) col = Mix(Mix(grass, kRockLow, 0.5f), col, d / 0.06f);
    col = Scale(col, std::clamp(shade, 0.0f, 1.35f));
    col = Scale(col, 0.93f + 0.14f * PeriodicNoise(x, y, 32, 61));
    return col;
  }

  // Distance from the road's centre line, and how far along a straight from the
  // edge the point lies (for the dashes); a large distance where there is no road.
  float RoadDistance(float x, float y, float* along, int* count) const {
    static constexpr float kMidX[] = {16, 32, 16, 0}, kMidY[] = {0, 16, 32, 16};
    static constexpr unsigned kBit[] = {kRoadNorth, kRoadEast, kRoadSouth, kRoadWest};
    int n = 0;
    for (unsigned b : kBit) n += (kind_.roads & b) ? 1 : 0;
    *count = n;
    *along = -1;
    const bool inside = x >= 0 && x <= kTileSize && y >= 0 && y <= kTileSize;
    if (!inside) {
      // Beyond an edge only the straight crossing of that edge can be met.
      if (x < 0 && (kind_.roads & kRoadWest) && y >= 0 && y <= kTileSize) return std::fabs(y - 16);
      if (x > kTileSize && (kind_.roads & kRoadEast) && y >= 0 && y <= kTileSize) return std::fabs(y - 16);
      if (y < 0 && (kind_.roads & kRoadNorth) && x >= 0 && x <= kTileSize) return std::fabs(x - 16);
      if (y > kTileSize && (kind_.roads & kRoadSouth) && x >= 0 && x <= kTileSize) return std::fabs(x - 16);
      return 1e9f;
    }
    // Near an edge a road runs straight across it, as it does in the tile beyond.
    if (y < kMargin && (kind_.roads & kRoadNorth)) return std::fabs(x - 16);
    if (y > kTileSize - kMargin && (kind_.roads & kRoadSouth)) return std::fabs(x - 16);
    if (x < kMargin && (kind_.roads & kRoadWest)) return std::fabs(y - 16);
    if (x > kTileSize - kMargin && (kind_.roads & kRoadEast)) return std::fabs(y - 16);
    const bool ns = (kind_.roads & kRoadNorth) || (kind_.roads & kRoadSouth);
    const bool ew = (kind_.roads & kRoadEast) || (kind_.roads & kRoadWest);
    if (n == 2 && ns && ew) {
      const float cx = (kind_.roads & kRoadEast) ? 32.0f : 0.0f;
      const float cy = (kind_.roads & kRoadSouth) ? 32.0f : 0.0f;
      const float dx = x - cx, dy = y - cy;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(std::fabs(dy), std::fabs(dx));
      *along = angle * 16.0f;  // 0..8 pi, a dash over the middle of the bend
      return std::fabs(r - 16.0f);
    }
    float best = 1e9f;
    for (int s = 0; s < 4; ++s) {
      if (!(kind_.roads & kBit[s])) continue;
      const float mx = kMidX[s], my = kMidY[s];
      const float vx = 16 - mx, vy = 16 - my;  // from the edge towards the centre
      const float t = std::clamp(((x - mx) * vx + (y - my) * vy) / 256.0f, 0.0f, 1.0f);
      const float px = mx + vx * t - x, py = my + vy * t - y;
      const float dist = std::sqrt(px * px + py * py);
      if (dist < best) {
        best = dist;
        *along = t * 16.0f;
      }
    }
    return best;
  }

  bool DashAt(float along, int count, bool bend) const {
    if (bend) return along > 8.6f && along < 16.5f;
    if (count == 2) return (along > 4 && along < 12);
    return along > 4 && along < 9;
  }

  Rgb Road(float x, float y, Rgb under, char* ground) const {
    float along = 0;
    int count = 0;
    const float dist = RoadDistance(x, y, &along, &count);
    const bool bend = count == 2 && !(kind_.roads == (kRoadNorth | kRoadSouth)) &&
                      !(kind_.roads == (kRoadEast | kRoadWest));
    const bool overWater = other_ == kWater && Shape(x, y) > -0.12f;
    if (overWater) {
      if (dist < 5.5f) {
        *ground = 'B';
        if (dist > 4.3f) return (dist > 4.9f) ? kRail : Mix(kRail, kRoadLine, 0.5f);
        Rgb deck = Scale(kDeck, 0.92f + 0.12f * PeriodicNoise(x, y, 32, 71));
        if (std::fmod(x + 64.0f, 4.0f) < 0.5f) deck = Scale(deck, 0.85f);
        return deck;
      }
      // The deck's shadow falls on the water below and to the right of it.
      float a2 = 0;
      int c2 = 0;
      if (*ground == 'W' && RoadDistance(x - 1.5f, y - 3.0f, &a2, &c2) < 5.5f) return Scale(under, 0.6f);
      return under;
    }
    if (dist < 6.2f) {
      Rgb col = Scale(kAsphalt, 0.9f + 0.18f * PeriodicNoise(x, y, 32, 73));
      if (dist > 4.8f && dist < 5.5f) col = Mix(col, kRoadLine, 0.75f);
      if (dist < 0.75f && DashAt(along, count, bend)) col = kDash;
      *ground = 'L';
      return col;
    }
    // A kerb and a paved footway on either side: the streets of the towns, the
    // hard shoulders of the open road.
    if (dist < 6.8f) return kRoadLine;
    if (dist < 11.0f) {
      Rgb col = Scale(kVerge, 0.92f + 0.12f * PeriodicNoise(x, y, 32, 75));
      if (dist > 10.4f) col = Scale(col, 0.8f);
      return col;
    }
    return under;
  }

  const TileKind& kind_;
  const MountainRidges ridges_;
  char other_;
  bool mixed_;
};

// Ordered dither onto a coarser colour scale, the look of the period's hardware;
// the 4x4 pattern divides the tile, so it too repeats every tile.
std::uint8_t Dither(float v, int x, int y) {
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr float kStep = 9.0f;
  const float t = (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f - 0.5f;
  const float q = std::round(v / kStep + t) * kStep;
  return static_cast<std::uint8_t>(std::clamp(q, 0.0f, 255.0f));
}

void PaintTile(const TileKind& kind, TileStrip& strip) {
  TilePainter painter(kind);
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCanvas, kCanvas);
  cairo_surface_t* footprint = cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvas, kCanvas);
  std::vector<char> ground(kCanvas * kCanvas);
  {
    cairo_surface_flush(canvas);
    unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    for (int sy = 0; sy < kCanvas; ++sy) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + sy * stride);
      for (int sx = 0; sx < kCanvas; ++sx) {
        const float x = (static_cast<float>(sx) + 0.5f) / kScale;
        const float y = (static_cast<float>(sy) + 0.5f) / kScale;
        const Rgb c = painter.Colour(x, y, &ground[sy * kCanvas + sx]);
        auto ch = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
        row[sx] = 0xff000000u | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
      }
    }
    cairo_surface_mark_dirty(canvas);
  }
  if (kind.corners[0] != kMountain && kind.decor != Decor::kNone) {
    cairo_t* cr = cairo_create(canvas);
    cairo_t* fp = cairo_create(footprint);
    DrawDecorOn(cr, fp, kind.decor);
    cairo_destroy(fp);
    cairo_destroy(cr);
  }
  cairo_surface_flush(canvas);
  cairo_surface_flush(footprint);
  const unsigned char* data = cairo_image_surface_get_data(canvas);
  const int stride = cairo_image_surface_get_stride(canvas);
  const unsigned char* fdata = cairo_image_surface_get_data(footprint);
  const int fstride = cairo_image_surface_get_stride(footprint);
  const int left = (kind.number - 1) * kTileSize;
  for (int py = 0; py < kTileSize; ++py) {
    for (int px = 0; px < kTileSize; ++px) {
      float sum[3] = {0, 0, 0};
      for (int j = 0; j < kScale; ++j) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (py * kScale + j) * stride);
        for (int i = 0; i < kScale; ++i) {
          const std::uint32_t v = row[px * kScale + i];
          sum[0] += static_cast<float>((v >> 16) & 255);
          sum[1] += static_cast<float>((v >> 8) & 255);
          sum[2] += static_cast<float>(v & 255);
        }
      }
      std::uint8_t* out = &strip.rgb[(static_cast<std::size_t>(py) * strip.width + left + px) * 3];
      for (int k = 0; k < 3; ++k) out[k] = Dither(sum[k] / (kScale * kScale), px, py);
    }
  }
  std::string cells(kGroundCells * kGroundCells, 'L');
  for (int cy = 0; cy < kGroundCells; ++cy) {
    for (int cx = 0; cx < kGroundCells; ++cx) {
      int counts[128] = {};
      const int span = kGroundCellPixels * kScale;
      for (int j = 0; j < span; ++j) {
        for (int i = 0; i < span; ++i) {
          const int sx = cx * span + i, sy = cy * span + j;
          char g = ground[sy * kCanvas + sx];
          if (fdata[sy * fstride + sx] > 127) g = 'B';
          ++counts[static_cast<unsigned char>(g)];
        }
      }
      char best = 'L';
      for (char g : {'W', 'L', 'F', 'M', 'B'}) {
        if (counts[static_cast<unsigned char>(g)] > counts[static_cast<unsigned char>(best)]) best = g;
      }
      cells[cy * kGroundCells + cx] = best;
    }
  }
  strip.ground[kind.number - 1] = cells;
  cairo_surface_destroy(footprint);
  cairo_surface_destroy(canvas);
}

}  // namespace

TileStrip DrawTileStrip() {
  TileStrip strip;
  strip.width = kTileCount * kTileSize;
  strip.height = kTileSize;
  strip.rgb.assign(static_cast<std::size_t>(strip.width) * strip.height * 3, 0);
  strip.ground.assign(kTileCount, std::string());
  for (const TileKind& kind : TileSet()) PaintTile(kind, strip);
  return strip;
}

}  // namespace level
