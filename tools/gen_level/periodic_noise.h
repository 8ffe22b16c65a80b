// Smooth noise that repeats every 32 pixels on both axes, so any two tiles drawn
// from it agree pixel for pixel along a shared edge.
#pragma once

#include <cstdint>

namespace level {

constexpr float kTilePixels = 32.0f;

// Value noise in 0..1 over a lattice of `cells` x `cells` per tile; x, y in tile
// pixels, any real value (the lattice wraps).
float PeriodicNoise(float x, float y, int cells, std::uint32_t seed);

// Anisotropic variant: separate lattice counts across and down.
float PeriodicNoise2(float x, float y, int cellsX, int cellsY, std::uint32_t seed);

// Gradient noise in -1..1 (about), smoother and less blocky than value noise; its
// ridges (where it crosses 0) wander freely instead of along the lattice.
float PeriodicGradientNoise(float x, float y, int cells, std::uint32_t seed);

// Octaves of PeriodicNoise from `cells` upwards, each twice as fine and half as
// strong; 0..1.
float PeriodicFbm(float x, float y, int cells, int octaves, std::uint32_t seed);

// A hash of integers to 0..1, for placing details deterministically.
float Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

}  // namespace level
