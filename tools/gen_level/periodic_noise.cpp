/*
 * Computes repeatable noise from hashed lattice points whose indices wrap at the tile size. Hash01
 * supplies the lattice values, Quintic the blending weights, and PeriodicFbm layers PeriodicNoise
 * at several scales. Nothing is stored between calls, so equal arguments give equal results.
 */
#include "tools/gen_level/periodic_noise.h"

#include <cmath>

namespace level {

namespace {

std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring lattice cells join
// without a crease.
float Quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The % operator keeps the sign of i, hence the second step: Wrap(-1, 4) goes through -1 + 4 to 3.
// n must be positive.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

}  // namespace

// The hashes are nested, so swapping arguments changes the result. Keeping 24 bits lets the float
// hold the value exactly and stay below 1.
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::uint32_t h = Mix(a * 0x9e3779b9U ^ Mix(b * 0x85ebca6bU ^ Mix(c + 0x27d4eb2fU)));
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// With 4 cells across, x = 40 gives lattice position 5, which wraps to 1, the same as x = 8.
float PeriodicNoise2(float x, float y, int cellsX, int cellsY, std::uint32_t seed) {
  const float fx = x / kTilePixels * static_cast<float>(cellsX);
  const float fy = y / kTilePixels * static_cast<float>(cellsY);
  const float flx = std::floor(fx), fly = std::floor(fy);
  const int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
  const float tx = Quintic(fx - flx), ty = Quintic(fy - fly);
  auto at = [&](int i, int j) {
    return Hash01(static_cast<std::uint32_t>(Wrap(i, cellsX)),
                  static_cast<std::uint32_t>(Wrap(j, cellsY)), seed);
  };
  const float a = at(ix, iy), b = at(ix + 1, iy);
  const float c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Each lattice point's hash is the angle of a unit vector, and its share is the dot product with
// the offset from that point, so the noise is 0 on the lattice points themselves.
float PeriodicGradientNoise(float x, float y, int cells, std::uint32_t seed) {
  const float fx = x / kTilePixels * static_cast<float>(cells);
  const float fy = y / kTilePixels * static_cast<float>(cells);
  const float flx = std::floor(fx), fly = std::floor(fy);
  const int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
  const float rx = fx - flx, ry = fy - fly;
  auto dot = [&](int i, int j, float ox, float oy) {
    const float a = 6.2831853f * Hash01(static_cast<std::uint32_t>(Wrap(i, cells)),
                                        static_cast<std::uint32_t>(Wrap(j, cells)), seed);
    return std::cos(a) * ox + std::sin(a) * oy;
  };
  const float tx = Quintic(rx), ty = Quintic(ry);
  const float a = dot(ix, iy, rx, ry), b = dot(ix + 1, iy, rx - 1, ry);
  const float c = dot(ix, iy + 1, rx, ry - 1), d = dot(ix + 1, iy + 1, rx - 1, ry - 1);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return 1.41f * (top + (bottom - top) * ty);
}

float PeriodicNoise(float x, float y, int cells, std::uint32_t seed) {
  return PeriodicNoise2(x, y, cells, cells, seed);
}

float PeriodicFbm(float x, float y, int cells, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    // Doubling keeps a whole number of cells per tile, so each octave still repeats; the changed
    // seed gives it its own lattice values.
    sum += amplitude * PeriodicNoise(x, y, cells << o, seed + 101u * static_cast<std::uint32_t>(o));
    weight += amplitude;
    amplitude *= 0.5f;
  }
  // Dividing by the summed weights, 1.75 for three octaves, keeps the result in 0..1. At least one
  // octave is needed, or this is 0 / 0.
  return sum / weight;
}

}  // namespace level
