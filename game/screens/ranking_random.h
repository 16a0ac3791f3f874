#pragma once

#include <memory>

// The draws of the simulated ranking. The game uses the engine's generator; tests put a
// scripted one in place.
class RankingRandom {
 public:
  virtual ~RankingRandom() = default;
  // A whole number from `minInclusive` to `maxExclusive` - 1.
  virtual int Range(int minInclusive, int maxExclusive);
  virtual float Range(float min, float max);

  // A generator on the engine's random numbers.
  static std::shared_ptr<RankingRandom> Engine();
};
