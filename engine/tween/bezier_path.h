#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One piece of a path: a cubic Bézier curve from the end of the piece before (or the
// path's start) through two control points to `end`, the next waypoint.
struct BezierLeg {
  glm::vec3 control1{0.0f};
  glm::vec3 control2{0.0f};
  glm::vec3 end{0.0f};
};

// A path of Bézier legs, walked by distance: a share of the way along it is the same share
// of its length, so a tween along it keeps an even speed from leg to leg.
class BezierPath {
 public:
  // Measures the legs once, by 64 samples each; a path of no legs stays at its start.
  BezierPath() = default;
  BezierPath(glm::vec3 start, std::vector<BezierLeg> legs);

  // The point `fraction` (clamped to [0, 1]) of the way along the path.
  glm::vec3 PointAt(float fraction) const;
  // The measured length, in the legs' units.
  float length() const { return length_; }
  // Waypoint 0 is the start; waypoint i is the end of leg i - 1.
  std::size_t waypointCount() const { return legs_.size() + 1; }
  glm::vec3 waypoint(std::size_t index) const;
  // How far along the path (0 to 1) a waypoint lies.
  float FractionAtWaypoint(std::size_t index) const;

 private:
  static constexpr int kSamplesPerLeg = 64;

  glm::vec3 LegPoint(std::size_t leg, float t) const;

  glm::vec3 start_{0.0f};
  std::vector<BezierLeg> legs_;
  // Distance from the start at each sample, kSamplesPerLeg + 1 samples per leg.
  std::vector<float> distances_;
  float length_ = 0;
};

}  // namespace engine
