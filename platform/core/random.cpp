// RandomInclusive: xoshiro256** seeded through splitmix64. Without SeedRandom the
// generator seeds itself at its first draw, so every run plays differently.
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/core/core.h"
#include "platform/core/core_internal.h"
#include "platform/platform.h"

namespace {

struct Generator {
  std::uint64_t s[4] = {0, 0, 0, 0};
  bool seeded = false;
};
Generator generator;

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Seed(std::uint64_t seed) {
  // splitmix64 never yields four zero words in a row, the one state xoshiro must avoid
  for (std::uint64_t& word : generator.s) word = SplitMix64(seed);
  generator.seeded = true;
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t Next() {
  if (!generator.seeded) {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const auto wall = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    const auto thread = static_cast<std::uint64_t>(
        std::hash<std::thread::id>{}(std::this_thread::get_id()));
    Seed(ticks ^ Rotl(wall, 21) ^ Rotl(thread, 42));
  }
  std::uint64_t* const s = generator.s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

}  // namespace

int RandomInclusive(int n) {
  if (n <= 0) return 0;
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // Draws at or above the last whole multiple of range are thrown back, so every
  // value 0..n keeps exactly the same chance.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw = Next();
  while (draw >= limit) draw = Next();
  return static_cast<int>(draw % range);
}

namespace core {

void SeedRandom(std::uint64_t seed) { Seed(seed); }

void ResetRandom() { generator = Generator{}; }

}  // namespace core
