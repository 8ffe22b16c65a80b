#include "tools/gen_level/mountain_ridges.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/gen_level/periodic_noise.h"

namespace level {

namespace {

constexpr float kPi = 3.14159265f;
// Crests run from the bottom left to the top right along the lines x + y = 0, 32
// and 64 of every tile: through its top right and bottom left corners and across
// its middle, and past its other two corners. They join from tile to tile into long
// crests, and lie across the light from the top left, so that one flank is lit and
// the other not.
constexpr float kCross = 32.0f;
// Half the width of a ridge's flanks: neighbouring crests, 22.6 pixels apart, meet
// in a valley.
constexpr float kHalfWidth = 12.0f;
constexpr float kMargin = 3.0f, kBlendEnd = 7.0f;
constexpr float kGullyHalfWidth = 6.0f;
// The height of a crest where it passes a corner.
constexpr float kEdgeCrest = 1.0f;

// A crest's profile across it: sharp at the top and straight down the flanks, so
// the two flanks take the light differently; `widen` scales its width.
float Profile(float distance, float height, float widen = 1.0f) {
  const float t = 1.0f - distance / (kHalfWidth * widen);
  return t > 0 ? height * t : 0.0f;
}

float Ease(float e0, float e1, float v) {
  const float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A straight crest, in short steps so that it can be bent and raised.
std::vector<RidgePoint> Straight(float x0, float y0, float x1, float y1) {
  std::vector<RidgePoint> line;
  constexpr int kSteps = 20;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    line.push_back({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, kEdgeCrest});
  }
  return line;
}

// Lifts a stretch of a crest around `at` (0 to 1 along it) into a knob, or, for a
// negative rise, lowers it into a saddle.
void Raise(std::vector<RidgePoint>& line, float at, float rise, float spread) {
  const float n = static_cast<float>(line.size() - 1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const float u = (static_cast<float>(i) / n - at) / spread;
    line[i].height += rise * std::exp(-u * u);
  }
}

// A crest bent once, from (x0, y0) through near (bx, by) to (x1, y1), its height
// going from h0 to h1.
std::vector<RidgePoint> Spur(float x0, float y0, float bx, float by, float x1, float y1, float h0, float h1) {
  std::vector<RidgePoint> line;
  constexpr int kSteps = 16;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1 - t;
    line.push_back({u * u * x0 + 2 * u * t * bx + t * t * x1, u * u * y0 + 2 * u * t * by + t * t * y1,
                    h0 + (h1 - h0) * t});
  }
  return line;
}

float Room(float x, float y) { return std::min({x, 32 - x, y, 32 - y}); }

// The point of the segment from p to q nearest to (x, y): its distance and the
// height there.
struct Nearest {
  float distance, height;
};
Nearest NearestOn(const RidgePoint& p, const RidgePoint& q, float x, float y) {
  const float vx = q.x - p.x, vy = q.y - p.y;
  const float len2 = vx * vx + vy * vy;
  const float t = len2 > 0 ? std::clamp(((x - p.x) * vx + (y - p.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  return {std::hypot(p.x + vx * t - x, p.y + vy * t - y), p.height + (q.height - p.height) * t};
}

// Bends a crest sideways by a few pixels inside the tile, to the side of `bow`
// (-1 to 1) and with a wobble of its own; its ends, in the corners, stay put.
void Meander(std::vector<RidgePoint>& line, std::uint32_t seed, float bow) {
  const std::vector<RidgePoint> was = line;
  float length = 0;
  for (std::size_t i = 1; i < was.size(); ++i) length += std::hypot(was[i].x - was[i - 1].x, was[i].y - was[i - 1].y);
  // Short crests bend less, or they would zigzag.
  const float phase = Hash01(seed, 1) * 6.283f;
  const float amount = (2.0f + 2.0f * Hash01(seed, 2)) * std::min(1.0f, length / 21.0f);
  for (std::size_t i = 1; i + 1 < was.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(was.size() - 1);
    const float tx = was[i + 1].x - was[i - 1].x, ty = was[i + 1].y - was[i - 1].y;
    const float len = std::sqrt(tx * tx + ty * ty);
    if (len <= 0) continue;
    const float fade = std::pow(std::sin(kPi * t), 2.0f);
    const float shift = amount * fade * (bow + 0.35f * std::sin(phase + 3.0f * kPi * t));
    line[i].x = was[i].x - ty / len * shift;
    line[i].y = was[i].y + tx / len * shift;
  }
}

// Short side crests falling away from a main one, on alternate sides, with the
// gullies between them: what makes a range read as mountains seen from above.
void AddRibs(std::vector<std::vector<RidgePoint>>& lines, const std::vector<RidgePoint>& crest, std::uint32_t seed) {
  const int n = static_cast<int>(crest.size());
  int side = Hash01(seed, 3) < 0.5f ? 1 : -1;
  for (float t = 0.15f + 0.1f * Hash01(seed, 4); t < 0.9f; t += 0.13f + 0.08f * Hash01(seed, static_cast<std::uint32_t>(t * 100))) {
    const int i = std::clamp(static_cast<int>(t * static_cast<float>(n - 1)), 1, n - 2);
    const RidgePoint& base = crest[static_cast<std::size_t>(i)];
    side = -side;
    if (Room(base.x, base.y) < 6) continue;
    const float tx = crest[static_cast<std::size_t>(i + 1)].x - crest[static_cast<std::size_t>(i - 1)].x;
    const float ty = crest[static_cast<std::size_t>(i + 1)].y - crest[static_cast<std::size_t>(i - 1)].y;
    const float len = std::sqrt(tx * tx + ty * ty);
    if (len <= 0) continue;
    const float px = -ty / len * static_cast<float>(side), py = tx / len * static_cast<float>(side);
    float reach = 6.0f + 5.0f * Hash01(seed, static_cast<std::uint32_t>(i), 5);
    while (reach > 2.5f && Room(base.x + px * reach, base.y + py * reach) < 4.5f) reach -= 0.5f;
    if (reach <= 2.5f) continue;
    const float lean = (Hash01(seed, static_cast<std::uint32_t>(i), 6) - 0.5f) * 0.8f;
    const float ex = base.x + (px + tx / len * lean) * reach, ey = base.y + (py + ty / len * lean) * reach;
    std::vector<RidgePoint> rib;
    for (int k = 0; k <= 6; ++k) {
      const float u = static_cast<float>(k) / 6.0f;
      rib.push_back({base.x + (ex - base.x) * u, base.y + (ey - base.y) * u, base.height * (1.0f - 0.7f * u)});
    }
    lines.push_back(rib);
  }
}

}  // namespace

MountainRidges::MountainRidges(const TileKind& kind) {
  // The crest across the middle, then those past the top left and bottom right
  // corners, which belong to the neighbours and stay straight.
  lines_.push_back(Straight(kCross, 0, 0, kCross));
  lines_.push_back(Straight(8, -8, -8, 8));
  lines_.push_back(Straight(40, 24, 24, 40));
  if (kind.decor == Decor::kPeak) {
    // The crest climbs to a snow-capped summit.
    Raise(lines_[0], 0.5f, 1.3f, 0.24f);
  } else if (kind.decor == Decor::kRidgesTurned) {
    // A deep saddle between two knobs.
    Raise(lines_[0], 0.22f, 0.3f, 0.1f);
    Raise(lines_[0], 0.5f, -0.85f, 0.1f);
    Raise(lines_[0], 0.78f, 0.35f, 0.1f);
    gullies_.push_back(Spur(28, 20, 24, 24, 20, 28, 0.7f, 0.7f));
  } else if (kind.decor == Decor::kNone) {
    Raise(lines_[0], 0.35f, 0.6f, 0.15f);
    Raise(lines_[0], 0.7f, -0.3f, 0.12f);
    gullies_.push_back(Spur(12, 4, 8, 8, 4, 12, 0.8f, 0.8f));
  }
  if (kind.corners != std::array<char, 4>{kMountain, kMountain, kMountain, kMountain}) {
    // Foothills: a knob or saddle of their own, so that no two edges of a range
    // look alike.
    const auto n = static_cast<std::uint32_t>(kind.number);
    Raise(lines_[0], 0.3f + 0.4f * Hash01(n, 8), 0.55f * Hash01(n, 9) - 0.2f, 0.13f);
    gullies_.push_back(Spur(28, 20, 24, 24, 20, 28, 0.6f, 0.6f));
  }
  // Only the crest across the middle wanders and puts out ribs.
  const std::uint32_t seed = static_cast<std::uint32_t>(kind.number * 16);
  // The two plain all-mountain tiles bow their crests opposite ways, so a range
  // dealt from both wanders.
  const float bow = kind.decor == Decor::kRidgesTurned ? -1.0f : kind.decor == Decor::kPeak ? 0.2f
                    : kind.corners == std::array<char, 4>{kMountain, kMountain, kMountain, kMountain}
                        ? 1.0f
                        : 2.0f * Hash01(seed, 7) - 1.0f;
  Meander(lines_[0], seed, bow);
  const std::vector<RidgePoint> crest = lines_[0];
  AddRibs(lines_, crest, seed);
}


float MountainRidges::AlongEdges(float x, float y) const {
  // The crests run straight through the edge bands, as in every tile.
  const float d0 = std::fabs(x + y - kCross) * 0.70711f;
  const float d1 = std::fabs(x + y) * 0.70711f, d2 = std::fabs(x + y - 2 * kCross) * 0.70711f;
  return std::max({Profile(d0, kEdgeCrest), Profile(d1, kEdgeCrest), Profile(d2, kEdgeCrest)});
}

float MountainRidges::Inside(float x, float y) const {
  // The tile's own ribs fade out in a round patch about its middle, well clear of
  // the edge bands, where they would square off.
  const float own = Ease(15.0f, 10.0f, std::hypot(x - 16.0f, y - 16.0f));
  float h = 0;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const bool through = k < 3;
    const float weight = through ? 1.0f : own;
    if (weight <= 0) continue;
    // Ribs are narrower and sharper than the crests they fall from.
    const float widen = through ? 1.0f : 0.5f;
    for (std::size_t i = 0; i + 1 < lines_[k].size(); ++i) {
      const Nearest n = NearestOn(lines_[k][i], lines_[k][i + 1], x, y);
      h = std::max(h, weight * Profile(n.distance, n.height, widen));
    }
  }
  return h;
}

float MountainRidges::Crests(float x, float y) const {
  const float inner = std::min({Ease(kMargin, kBlendEnd, x), Ease(kMargin, kBlendEnd, 32 - x),
                                Ease(kMargin, kBlendEnd, y), Ease(kMargin, kBlendEnd, 32 - y)});
  if (inner <= 0) return AlongEdges(x, y);
  if (inner >= 1) return Inside(x, y);
  return AlongEdges(x, y) + (Inside(x, y) - AlongEdges(x, y)) * inner;
}

float MountainRidges::Gullies(float x, float y) const {
  float depth = 0;
  for (const auto& line : gullies_) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Nearest n = NearestOn(line[i], line[i + 1], x, y);
      depth = std::max(depth, (1.0f - n.distance / kGullyHalfWidth) * n.height);
    }
  }
  return depth * Ease(14.0f, 8.0f, std::hypot(x - 16.0f, y - 16.0f));
}

float MountainRidges::Height(float x, float y) const {
  const float crest = Crests(x, y);
  return kBase + (1 - kBase) * crest - 0.42f * Gullies(x, y) * (1 - std::min(crest, 1.0f));
}

}  // namespace level
