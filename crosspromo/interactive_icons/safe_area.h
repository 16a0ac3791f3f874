#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui_document/ui_element.h"

namespace Tessarin::CrossPromo {

// A layout element that keeps what it holds inside the screen's safe area: it grows and
// shrinks to fill its parent (flex-grow and flex-shrink 1) and, at each change of its
// rectangle, sets its margins to the safe area's insets in panel units. It never takes the
// pointer itself. Outside a panel the margins stay as they are.
class SafeArea : public engine::UiElement {
 public:
  // An element named `name` that fills its parent and follows the safe area from then on.
  explicit SafeArea(std::string name = "SafeArea");

  // Sets the margins from Screen::safeArea() now.
  void ApplySafeArea();

 private:
  engine::Subscription geometry_;
};

}  // namespace Tessarin::CrossPromo
