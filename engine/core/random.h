#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness; seed it to make a run reproducible. Not locked: use
// it from the main thread.
class Random {
 public:
  // Reseeds; every later draw follows from the seed (the start seed is random).
  static void InitState(std::uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max]; with max below min the result lies in [max, min].
  static float Range(float min, float max);
  // Uniform in [0, 1].
  static float value();
  // 128 random bits, for identifiers; repeatable after InitState, so not for secrets.
  static std::array<std::uint64_t, 2> Key128();
  // The generator itself, for the standard distributions.
  static std::mt19937_64& generator();
};

}  // namespace engine
