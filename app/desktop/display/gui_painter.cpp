/*
 * Paints the controls of the immediate-mode GUI as framed boxes with text, taking them afresh from
 * the running engine's GuiSystem at each call and drawing nothing when there is no system or no
 * control.
 */
#include "app/desktop/display/gui_painter.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/gui.h"

namespace desktop {

namespace {
const engine::Color kFace{0.2f, 0.2f, 0.22f, 0.9f};
const engine::Color kPressedFace{0.36f, 0.36f, 0.4f, 0.95f};
const engine::Color kRim{0.55f, 0.55f, 0.6f, 1.0f};
const engine::Color kLabel{0.95f, 0.95f, 0.95f, 1.0f};
}  // namespace

void GuiPainter::Paint(ScreenCanvas& canvas) const {
  const auto* gui = engine::Engine::Current().FindSystem<engine::GuiSystem>();
  if (!gui || gui->controls().empty()) return;
  std::vector<const engine::GuiControl*> order;
  for (const engine::GuiControl& control : gui->controls()) order.push_back(&control);
  // Larger depths are painted first, so depths 0, 2, 1 are drawn as 2, 1, 0 and the smallest ends
  // on top. The stable sort keeps controls of equal depth in their listed order.
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->depth > b->depth; });
  for (const engine::GuiControl* control : order) {
    const engine::Rect& area = control->position;
    canvas.Fill(area, control->pressed ? kPressedFace : kFace);
    canvas.Frame(area, kRim, std::max(1.0f, area.height * 0.03f));
    canvas.Text(area, control->text, std::min(area.height * 0.3f, 28.0f), kLabel);
  }
}

}  // namespace desktop
