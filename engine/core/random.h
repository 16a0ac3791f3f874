#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness; seed it to make a run reproducible.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max].
  static float Range(float min, float max);
  // Uniform in [0, 1].
  static float value();
  // 128 random bits, for identifiers.
  static std::array<std::uint64_t, 2> Key128();
  static std::mt19937_64& generator();
};

}  // namespace engine
