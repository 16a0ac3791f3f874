/*
 * Walks a chain of cubic curves at an even speed by measuring them once. The constructor samples
 * each leg with LegPoint and stores the running distance in distances_; PointAt searches that
 * table for the distance wanted and turns the index found back into a leg and a curve parameter.
 * FractionAtWaypoint reads the same table, so the two agree on where a leg ends.
 */
#include "engine/tween/bezier_path.h"

#include <algorithm>

namespace engine {

BezierPath::BezierPath(glm::vec3 start, std::vector<BezierLeg> legs) : start_(start), legs_(std::move(legs)) {
  constexpr std::size_t perLeg = kSamplesPerLeg + 1;
  distances_.reserve(legs_.size() * perLeg);
  float walked = 0;
  for (std::size_t leg = 0; leg < legs_.size(); ++leg) {
    glm::vec3 last = LegPoint(leg, 0);
    // Each leg stores its own first sample, repeating the distance at the previous leg's end. Leg
    // k therefore begins at index k * 65, and PointAt can split an index into leg and sample by
    // division.
    distances_.push_back(walked);
    for (int i = 1; i <= kSamplesPerLeg; ++i) {
      const glm::vec3 here = LegPoint(leg, static_cast<float>(i) / kSamplesPerLeg);
      walked += glm::distance(last, here);
      distances_.push_back(walked);
      last = here;
    }
  }
  length_ = walked;
}

glm::vec3 BezierPath::LegPoint(std::size_t leg, float t) const {
  const glm::vec3 from = leg == 0 ? start_ : legs_[leg - 1].end;
  const BezierLeg& l = legs_[leg];
  const float u = 1 - t;
  return u * u * u * from + 3 * u * u * t * l.control1 + 3 * u * t * t * l.control2 + t * t * t * l.end;
}

glm::vec3 BezierPath::waypoint(std::size_t index) const {
  if (index == 0 || legs_.empty()) return start_;
  return legs_[std::min(index, legs_.size()) - 1].end;
}

float BezierPath::FractionAtWaypoint(std::size_t index) const {
  // On a path without length every waypoint after the start counts as the end, which also avoids
  // dividing by zero.
  if (index == 0 || legs_.empty() || length_ <= 0) return index == 0 ? 0.0f : 1.0f;
  const std::size_t leg = std::min(index, legs_.size()) - 1;
  // This is the last sample of the leg that ends at the waypoint: for waypoint 2, leg is 1 and the
  // index is 2 * 65 - 1 = 129.
  return distances_[(leg + 1) * (kSamplesPerLeg + 1) - 1] / length_;
}

glm::vec3 BezierPath::PointAt(float fraction) const {
  if (legs_.empty()) return start_;
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  if (length_ <= 0) return f < 1 ? start_ : legs_.back().end;
  if (f >= 1) return legs_.back().end;
  const float wanted = f * length_;
  // The first sample at or beyond the distance wanted, then the stretch that leads to it.
  const auto it = std::lower_bound(distances_.begin(), distances_.end(), wanted);
  if (it == distances_.end()) return legs_.back().end;
  auto index = static_cast<std::size_t>(it - distances_.begin());
  constexpr std::size_t perLeg = kSamplesPerLeg + 1;
  if (index % perLeg == 0) {
    if (index == 0) return start_;
    // Equal to a leg's first sample, which repeats the previous leg's last one.
    --index;
  }
  const std::size_t leg = index / perLeg;
  const std::size_t sample = index % perLeg;
  const float before = distances_[index - 1];
  const float stretch = distances_[index] - before;
  const float within = stretch > 0 ? (wanted - before) / stretch : 1.0f;
  // Between two neighbouring samples the parameter is taken to grow evenly with distance. If index
  // is 10 in leg 0 and the distance wanted lies halfway between samples 9 and 10, t is 9.5 / 64,
  // about 0.148.
  const float t = (static_cast<float>(sample - 1) + within) / kSamplesPerLeg;
  return LegPoint(leg, t);
}

}  // namespace engine
