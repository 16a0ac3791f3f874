#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/screen/rect.h"

namespace desktop::phone {

// The buttons a phone screen drew in its last paint, each with its label and what a tap on it
// does: a tap is a press and a release on the same button.
class TapTargets {
 public:
  // A screen clears its targets at the start of each paint and adds each button it draws; a
  // later button lies over an earlier one where they overlap.
  void Clear() { targets_.clear(); }
  void Add(const engine::Rect& area, std::string label, std::function<void()> action) {
    targets_.push_back({area, std::move(label), std::move(action)});
  }
  // The area of the button with `label`; none when the last paint drew none.
  std::optional<engine::Rect> Find(const std::string& label) const {
    for (const Target& target : targets_) {
      if (target.label == label) return target.area;
    }
    return std::nullopt;
  }

  // Remembers the button under a press.
  void Press(glm::vec2 at) { pressed_ = Under(at); }
  // Runs the pressed button's action when the release is on it too.
  void Release(glm::vec2 at) {
    const std::optional<std::size_t> released = Under(at);
    if (pressed_ && released == pressed_) {
      const std::function<void()> action = targets_[*released].action;
      pressed_.reset();
      action();
    }
    pressed_.reset();
  }

 private:
  struct Target {
    engine::Rect area;
    std::string label;
    std::function<void()> action;
  };
  // The last-added button that contains the point: the one drawn on top.
  std::optional<std::size_t> Under(glm::vec2 at) const {
    for (std::size_t i = targets_.size(); i-- > 0;) {
      if (targets_[i].area.Contains(at)) return i;
    }
    return std::nullopt;
  }

  std::vector<Target> targets_;
  std::optional<std::size_t> pressed_;
};

}  // namespace desktop::phone
