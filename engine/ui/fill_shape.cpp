/*
 * Turns a fill setting into a fan of points on the unit square. FillFan clamps the amount, then
 * makes a Box for straight fills or picks a pivot and start angle for Wedge. Wedge relies on Exit
 * to find where its two edge rays meet the boundary. Angles are degrees, counterclockwise from +x.
 */
#include "engine/ui/fill_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

glm::vec2 Direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

// Where a ray from a point of the unit square leaves it.
glm::vec2 Exit(glm::vec2 from, glm::vec2 direction) {
  float t = std::numeric_limits<float>::infinity();
  // The nearest side the ray heads for wins. Components within kEpsilon of zero are skipped: the
  // cosine of 90 degrees is a tiny nonzero float, which from a point already on a side could give
  // t = 0 and end the ray there.
  for (int axis = 0; axis < 2; ++axis) {
    if (direction[axis] > kEpsilon) t = std::min(t, (1.0f - from[axis]) / direction[axis]);
    if (direction[axis] < -kEpsilon) t = std::min(t, -from[axis] / direction[axis]);
  }
  return glm::clamp(from + direction * t, 0.0f, 1.0f);
}

// The wedge from `start` degrees turning by `sweep` degrees (negative: clockwise), cut to the
// unit square: the centre, then the boundary in turning order, corners included.
std::vector<glm::vec2> Wedge(glm::vec2 center, float start, float sweep) {
  const float span = std::abs(sweep);
  const float turn = sweep < 0 ? -1.0f : 1.0f;
  std::vector<std::pair<float, glm::vec2>> boundary{{0.0f, Exit(center, Direction(start))},
                                                    {span, Exit(center, Direction(start + sweep))}};
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    const glm::vec2 d = corner - center;
    // A pivot that is itself a corner has no angle and already leads the fan.
    if (glm::dot(d, d) < kEpsilon) continue;
    const float angle = glm::degrees(std::atan2(d.y, d.x));
    // Degrees from start in the turning direction; 360 is added because fmod keeps the sign. From
    // the centre with start 90 and sweep -90, corner (1, 1) at 45 gives 45 and is kept, while (0,
    // 1) at 135 gives -45, so 315, and is dropped.
    const float along = std::fmod(std::fmod(turn * (angle - start), 360.0f) + 360.0f, 360.0f);
    if (along > kEpsilon && along < span - kEpsilon) boundary.emplace_back(along, corner);
  }
  std::stable_sort(boundary.begin(), boundary.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<glm::vec2> fan{center};
  for (const auto& [along, point] : boundary) fan.push_back(point);
  return fan;
}

std::vector<glm::vec2> Box(glm::vec2 lo, glm::vec2 hi) { return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}; }

}  // namespace

std::vector<glm::vec2> FillFan(FillMethod method, FillOrigin origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  const float direction = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case FillMethod::Horizontal:
      // An origin other than 1 counts as 0. From origin 1, amount 0.25 covers x 0.75 to 1.
      return origin == 1 ? Box({1 - amount, 0}, {1, 1}) : Box({0, 0}, {amount, 1});
    case FillMethod::Vertical:
      return origin == 1 ? Box({0, 1 - amount}, {1, 1}) : Box({0, 0}, {1, amount});
    case FillMethod::Radial90: {
      // Corners bottom-left, top-left, top-right, bottom-right, each with the angle its
      // quarter starts at.
      static const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float lows[] = {0, -90, 180, 90};
      const int k = std::clamp(origin, 0, 3);
      // Clockwise starts at the quarter's far end: top-left spans -90 to 0, so amount 0.5 turns
      // from 0 to -45.
      return Wedge(corners[k], clockwise ? lows[k] + 90 : lows[k], direction * amount * 90);
    }
    case FillMethod::Radial180: {
      // Edges bottom, left, top, right.
      static const glm::vec2 middles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float lows[] = {0, -90, 180, 90};
      const int k = std::clamp(origin, 0, 3);
      return Wedge(middles[k], clockwise ? lows[k] + 180 : lows[k], direction * amount * 180);
    }
    case FillMethod::Radial360: {
      static const float starts[] = {-90, 180, 90, 0};
      return Wedge({0.5f, 0.5f}, starts[std::clamp(origin, 0, 3)], direction * amount * 360);
    }
  }
  return {};
}

}  // namespace engine
