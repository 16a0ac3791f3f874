#pragma once

#include <glm/glm.hpp>

namespace engine {

// The offset of a punch: out along `amount`, then swinging back and forth `vibrato` times
// with a swing that dies down to nothing at the end. Elasticity (0 to 1) is how far each
// swing goes beyond the rest pose, as a share of the swing out.
class PunchWave {
 public:
  // A vibrato below 1 counts as 1 and elasticity is clamped to [0, 1].
  PunchWave(glm::vec3 amount, int vibrato, float elasticity);
  // The offset at `progress` (clamped to [0, 1]); zero at both ends.
  glm::vec3 operator()(float progress) const;

 private:
  glm::vec3 amount_;
  float vibrato_;
  float elasticity_;
};

}  // namespace engine
