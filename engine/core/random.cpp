/*
 * Draws its numbers from one shared generator, seeded from the random device on first use.
 */
#include "engine/core/random.h"

namespace engine {

std::mt19937_64& Random::generator() {
  static std::mt19937_64 gen(std::random_device{}());
  return gen;
}

void Random::InitState(std::uint64_t seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening first keeps the span from overflowing int: from -2147483648 to 2147483647 it is
  // 4294967295.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(generator()() % span));
}

float Random::Range(float min, float max) {
  // The top 53 bits fit a double exactly, so unit stays below 1.
  const double unit = static_cast<double>(generator()() >> 11) * 0x1.0p-53;  // [0, 1)
  const float result = static_cast<float>(min + (static_cast<double>(max) - min) * unit);
  // Reversed bounds skip the clamp and run from min down toward max.
  return result > max && max >= min ? max : result;
}

float Random::value() { return Range(0.0f, 1.0f); }

std::array<std::uint64_t, 2> Random::Key128() { return {generator()(), generator()()}; }

}  // namespace engine
