#include "crosspromo/interactive_icons/safe_area.h"

#include "engine/screen/screen.h"
#include "engine/ui_document/ui_panel.h"

namespace Tessarin::CrossPromo {

SafeArea::SafeArea(std::string name) : engine::UiElement(std::move(name)) {
  SetFlexGrow(1);
  SetFlexShrink(1);
  SetPickingMode(engine::PickingMode::Ignore);
  geometry_ = geometryChanged().Subscribe([this](const engine::Rect&, const engine::Rect&) { ApplySafeArea(); });
}

void SafeArea::ApplySafeArea() {
  SetPickingMode(engine::PickingMode::Ignore);
  const engine::UiPanel* surface = panel();
  if (!surface) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // The panel's origin is the screen's top-left corner: the safe area's top-left corner lies at
  // (left inset, top inset) in it, and the point the right and bottom insets span from that
  // origin (screen points count y up from the bottom) gives the other two.
  const glm::vec2 topLeft = surface->ScreenToPanel({safe.xMin(), safe.yMax()});
  const glm::vec2 bottomRight = surface->ScreenToPanel({width - safe.xMax(), height - safe.yMin()});
  const engine::Margins margins{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  if (margin() != margins) SetMargin(margins);
}

}  // namespace Tessarin::CrossPromo
