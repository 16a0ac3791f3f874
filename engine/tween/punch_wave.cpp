/*
 * Computes a punch's offset as a sine wave of vibrato_ full swings, faded linearly by 1 - p, with
 * the negative half of each swing scaled by elasticity_.
 */
#include "engine/tween/punch_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchWave::PunchWave(glm::vec3 amount, int vibrato, float elasticity)
    : amount_(amount), vibrato_(static_cast<float>(std::max(vibrato, 1))), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

glm::vec3 PunchWave::operator()(float progress) const {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  float swing = std::sin(2 * std::numbers::pi_v<float> * vibrato_ * p);
  // With vibrato 2 and elasticity 0.5, at p = 0.375 the sine is -1, so the offset is -0.5 * 0.625
  // = -0.3125 of the amount.
  if (swing < 0) swing *= elasticity_;
  return amount_ * ((1 - p) * swing);
}

}  // namespace engine
