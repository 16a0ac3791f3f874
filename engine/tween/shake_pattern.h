#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The offsets of a shake: `vibrato` shake points evenly spread over the shake, drawn from
// engine::Random when the pattern is made, with the rest pose at both ends. On each axis a
// point swings to the other side of the last one; `randomness` (0 to 180) blends that swing
// toward a random place within the strength, 180 being fully random. With fade-out the
// points shrink toward the end.
class ShakePattern {
 public:
  // A vibrato below 1 counts as 1, and randomness is clamped to [0, 180].
  ShakePattern(glm::vec3 strength, int vibrato, float randomness, bool fadeOut);
  // The offset at `progress` through the shake, between its points; zero at both ends.
  glm::vec3 operator()(float progress) const;

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
