/*
 * Lays out a tree of elements as a column and turns pointer presses and releases into clicks.
 * UpdateLayout walks down from the root with LayoutChildren, while Place stores each changed
 * rectangle and queues the change; geometryChanged handlers run after the walk has finished.
 * Picking reads the stored rectangles, so the pointer methods call UpdateLayout before Pick. The
 * pressed element is held as a Ref, since it may be deleted before the release.
 */
#include "engine/ui_document/ui_panel.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/screen/screen.h"

namespace engine {

namespace {

float Resolve(const Length& length, float parentSize, float automatic) {
  switch (length.unit) {
    case Length::Unit::Pixels: return std::max(0.0f, length.value);
    case Length::Unit::Percent: return std::max(0.0f, parentSize * length.value / 100.0f);
    case Length::Unit::Auto: break;
  }
  return std::max(0.0f, automatic);
}

float AutoWidth(const UiElement& child, float parentWidth) {
  const Margins m = child.margin();
  return parentWidth - m.left - m.right;
}

// The height an element with an automatic height needs: its shown children, stacked.
float ContentHeight(const UiElement& element, float width) {
  float height = 0;
  for (std::size_t i = 0; i < element.childCount(); ++i) {
    const UiElement& child = *element.child(i);
    if (child.display() == Display::None) continue;
    const float childWidth = Resolve(child.width(), width, AutoWidth(child, width));
    // Only a pixel height is definite here; a percentage is measured from the contents, just like
    // an automatic height. Two shown children of 20 and 30, each with a top margin of 5, add up to
    // 60, and no shown children to 0.
    const float childHeight = child.height().unit == Length::Unit::Pixels ? std::max(0.0f, child.height().value)
                                                                          : ContentHeight(child, childWidth);
    height += child.margin().top + childHeight + child.margin().bottom;
  }
  return height;
}

UiElement* PickIn(UiElement& element, const glm::vec2& point) {
  if (element.display() == Display::None || !element.visible()) return nullptr;
  // Goes through the children last to first and before the element itself, so later siblings win
  // over earlier ones. They are tried even when the point is outside this element, because
  // children may stick out.
  for (std::size_t i = element.childCount(); i-- > 0;) {
    if (UiElement* hit = PickIn(*element.child(i), point)) return hit;
  }
  const bool picks = element.pickingMode() == PickingMode::Position && element.layoutRect().Contains(point);
  return picks ? &element : nullptr;
}

}  // namespace

UiPanel::UiPanel() : root_(std::make_unique<UiElement>("root")) {
  root_->SetPickingMode(PickingMode::Ignore);
  root_->SetPanel(this);
}

UiPanel::~UiPanel() = default;

void UiPanel::SetReferenceDpi(float dpi) {
  // Written as a negation so that NaN is refused too.
  if (!(dpi > 0)) throw std::invalid_argument("reference dpi must be positive, got " + std::to_string(dpi));
  referenceDpi_ = dpi;
}

void UiPanel::SetScale(float scale) {
  if (!(scale > 0)) throw std::invalid_argument("panel scale must be positive, got " + std::to_string(scale));
  scale_ = scale;
}

// At 192 dpi with a reference of 96 and scale 1 this is 2, so 1920 pixels are 960 units.
float UiPanel::pixelsPerUnit() const { return scale_ * Screen::dpi() / referenceDpi_; }

glm::vec2 UiPanel::size() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / pixelsPerUnit();
}

glm::vec2 UiPanel::ScreenToPanel(const glm::vec2& screen) const {
  return glm::vec2(screen.x, static_cast<float>(Screen::height()) - screen.y) / pixelsPerUnit();
}

glm::vec2 UiPanel::PanelToScreen(const glm::vec2& panel) const {
  const glm::vec2 pixels = panel * pixelsPerUnit();
  return {pixels.x, static_cast<float>(Screen::height()) - pixels.y};
}

void UiPanel::Place(UiElement& element, const Rect& rect) {
  if (element.layoutRect_ == rect) return;
  pendingChanges_.push_back({Ref<UiElement>(&element), element.layoutRect_, rect});
  element.layoutRect_ = rect;
}

void UiPanel::LayoutChildren(UiElement& parent, bool parentHeightAuto) {
  const Rect area = parent.layoutRect();
  struct Slot {
    UiElement* child;
    float width, height;
    bool autoHeight;
  };
  std::vector<Slot> slots;
  float used = 0, grow = 0, shrink = 0;
  for (const auto& child : parent.children_) {
    if (child->display() == Display::None) continue;
    const float width = Resolve(child->width(), area.width, AutoWidth(*child, area.width));
    const Length heightStyle = child->height();
    const bool autoHeight =
        heightStyle.unit == Length::Unit::Auto || (heightStyle.unit == Length::Unit::Percent && parentHeightAuto);
    const float height = autoHeight ? ContentHeight(*child, width) : Resolve(heightStyle, area.height, 0);
    slots.push_back({child.get(), width, height, autoHeight});
    used += child->margin().top + height + child->margin().bottom;
    grow += child->flexGrow();
    shrink += child->flexShrink() * height;
  }
  // With 100 units and children of 20 and 40 without margins, 40 are free; flex-grow 1 and 3 split
  // them into 10 and 30, giving heights 30 and 70.
  const float free = area.height - used;
  // An automatic parent got its height from these children, so it has nothing to share out. The
  // checks on grow and shrink also keep the divisions below from dividing by zero.
  if (!parentHeightAuto && ((free > 0 && grow > 0) || (free < 0 && shrink > 0))) {
    for (Slot& slot : slots) {
      const float share = free > 0 ? slot.child->flexGrow() / grow : slot.child->flexShrink() * slot.height / shrink;
      slot.height = std::max(0.0f, slot.height + free * share);
      // A flexed height is definite: its own children lay out against it.
      if (share > 0) slot.autoHeight = false;
    }
  }
  float y = area.yMin();
  for (const Slot& slot : slots) {
    const Margins m = slot.child->margin();
    Place(*slot.child, {area.xMin() + m.left, y + m.top, slot.width, slot.height});
    LayoutChildren(*slot.child, slot.autoHeight);
    y += m.top + slot.height + m.bottom;
  }
}

void UiPanel::UpdateLayout() {
  const glm::vec2 panelSize = size();
  if (dirty_ || panelSize != laidOutSize_) {
    dirty_ = false;
    laidOutSize_ = panelSize;
    Place(*root_, {0, 0, panelSize.x, panelSize.y});
    LayoutChildren(*root_, false);
  }
  // One at a time: a handler may change the tree, and an element it deletes reads as null.
  while (!pendingChanges_.empty()) {
    const GeometryChange change = pendingChanges_.front();
    // Removed before the handler runs, so a handler that calls UpdateLayout itself continues with
    // the rest of the queue and does not repeat this change.
    pendingChanges_.pop_front();
    if (UiElement* element = change.element.get()) element->geometryChanged().Invoke(change.before, change.after);
  }
}

UiElement* UiPanel::Pick(const glm::vec2& panelPoint) { return PickIn(*root_, panelPoint); }

void UiPanel::PointerPressed(const glm::vec2& screen) {
  UpdateLayout();
  pressed_ = Pick(ScreenToPanel(screen));
}

void UiPanel::PointerReleased(const glm::vec2& screen, bool cancelled) {
  UiElement* pressed = pressed_.get();
  // Forgotten even when the release is cancelled, so one press gives at most one click.
  pressed_ = nullptr;
  if (!pressed || cancelled || pressed->panel() != this) return;
  UpdateLayout();
  const UiElement* released = Pick(ScreenToPanel(screen));
  if (!released || !released->IsInside(pressed)) return;
  // The ancestors are collected before the first handler runs, so a handler that moves elements
  // does not change who gets the click; one deleted meanwhile reads as null and is skipped.
  std::vector<Ref<UiElement>> chain;
  for (UiElement* e = pressed; e; e = e->parent()) chain.emplace_back(e);
  for (const auto& ref : chain) {
    if (UiElement* e = ref.get()) e->clicked().Invoke();
  }
}

}  // namespace engine
