#pragma once

namespace engine {

// A width or height: fixed panel units, a percentage of the parent's, or automatic (the
// parent's width less the margins; the height of the children).
struct Length {
  enum class Unit { Auto, Pixels, Percent };
  Unit unit = Unit::Auto;
  float value = 0;

  // Percent takes 0 to 100 of the parent's content size.
  static constexpr Length Auto() { return {}; }
  static constexpr Length Pixels(float v) { return {Unit::Pixels, v}; }
  static constexpr Length Percent(float v) { return {Unit::Percent, v}; }
  friend constexpr bool operator==(const Length&, const Length&) = default;
};

// Space kept free around an element, in panel units, on each side.
struct Margins {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend constexpr bool operator==(const Margins&, const Margins&) = default;
};

// Shown elements take part in the layout; elements with display None take no place and are
// neither drawn nor picked, nor is anything inside them.
enum class Display { Shown, None };

// Whether the pointer can pick the element itself (its children decide for themselves).
enum class PickingMode { Position, Ignore };

}  // namespace engine
