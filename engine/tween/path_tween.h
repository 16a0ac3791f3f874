#pragma once

#include <utility>
#include <vector>

#include "engine/tween/bezier_path.h"
#include "engine/tween/property_tween.h"

namespace engine::tween_detail {

// A move along Bézier legs from where the object is when the tween starts. The ease maps
// the whole path; relative legs are offsets from the start, and inverted runs the path
// from its last waypoint back to the start.
class PathTween final : public PropertyTween<glm::vec3> {
 public:
  // `legs` must not be empty (Tweens::Path checks); the last leg's end is the tween's end.
  PathTween(Getter get, Setter set, std::vector<BezierLeg> legs, double duration)
      : PropertyTween(std::move(get), std::move(set), legs.back().end, duration), legs_(std::move(legs)) {}

 protected:
  void Resolve() override {
    PropertyTween::Resolve();
    std::vector<BezierLeg> placed = legs_;
    if (timing.relative) {
      for (BezierLeg& leg : placed) {
        leg.control1 += original();
        leg.control2 += original();
        leg.end += original();
      }
    }
    path_ = BezierPath(original(), std::move(placed));
  }

  // `from` differs from the path's own start only in the later loops of an incremental tween.
  glm::vec3 Interpolate(const glm::vec3& from, const glm::vec3&, float progress) const override {
    if (timing.inverted) return path_.PointAt(1 - progress) + (from - path_.waypoint(path_.waypointCount() - 1));
    return path_.PointAt(progress) + (from - original());
  }

 private:
  std::vector<BezierLeg> legs_;
  BezierPath path_;
};

}  // namespace engine::tween_detail
