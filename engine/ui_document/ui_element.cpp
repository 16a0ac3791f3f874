/*
 * Keeps the element tree: a parent owns its children, while the links back to parent and panel are
 * plain pointers that Add and RemoveFromParent keep in step. Setters that affect layout store the
 * value and mark the panel dirty, leaving the layout work to the panel. Searches down the tree and
 * panel changes go through Walk, whose visitor returns true to stop.
 */
#include "engine/ui_document/ui_element.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui_document/ui_panel.h"

namespace engine {

// Depth first, the element itself first; stops when visit returns true.
template <class Visit>
bool UiElement::Walk(Visit&& visit) {
  if (visit(*this)) return true;
  // A visitor must not add or remove children on the way, as that could invalidate this loop's
  // iterators.
  for (const auto& child : children_) {
    if (child->Walk(visit)) return true;
  }
  return false;
}

UiElement::UiElement(std::string name) : name_(std::move(name)) {}

// The token is shared, so its holders can still read it after the element is gone.
UiElement::~UiElement() { life_->alive = false; }

void UiElement::AddClass(const std::string& name) {
  if (!HasClass(name)) classes_.push_back(name);
}

void UiElement::RemoveClass(std::string_view name) { std::erase(classes_, name); }

bool UiElement::HasClass(std::string_view name) const {
  return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

void UiElement::MarkLayoutDirty() {
  if (panel_) panel_->MarkLayoutDirty();
}

void UiElement::SetWidth(Length width) {
  width_ = width;
  MarkLayoutDirty();
}

void UiElement::SetHeight(Length height) {
  height_ = height;
  MarkLayoutDirty();
}

void UiElement::SetMargin(const Margins& margin) {
  margin_ = margin;
  MarkLayoutDirty();
}

void UiElement::SetFlexGrow(float grow) {
  // Having 0.0f as the first argument turns NaN into 0 as well, since std::max returns its first
  // argument unless that compares as smaller.
  flexGrow_ = std::max(0.0f, grow);
  MarkLayoutDirty();
}

void UiElement::SetFlexShrink(float shrink) {
  flexShrink_ = std::max(0.0f, shrink);
  MarkLayoutDirty();
}

void UiElement::SetDisplay(Display display) {
  display_ = display;
  MarkLayoutDirty();
}

void UiElement::SetPanel(UiPanel* panel) {
  Walk([panel](UiElement& e) {
    e.panel_ = panel;
    return false;
  });
}

UiElement& UiElement::Add(std::unique_ptr<UiElement> child) {
  if (!child) throw std::invalid_argument("cannot add a null UI element to '" + name_ + "'");
  UiElement& added = *child;
  added.parent_ = this;
  added.SetPanel(panel_);
  children_.push_back(std::move(child));
  MarkLayoutDirty();
  return added;
}

UiElement& UiElement::AddChild(std::string name) { return Add(std::make_unique<UiElement>(std::move(name))); }

std::unique_ptr<UiElement> UiElement::RemoveFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership is moved out before the erase, which would otherwise delete this element while its
  // own method runs.
  std::unique_ptr<UiElement> self = std::move(*it);
  siblings.erase(it);
  // Must come before SetPanel(nullptr), after which there is no panel left to mark.
  MarkLayoutDirty();
  parent_ = nullptr;
  SetPanel(nullptr);
  return self;
}

bool UiElement::IsInside(const UiElement* ancestor) const {
  for (const UiElement* e = this; e; e = e->parent_) {
    if (e == ancestor) return true;
  }
  return false;
}

UiElement* UiElement::Query(std::string_view name) {
  UiElement* found = nullptr;
  // The assignment yields a non-null pointer, so it both records the match and stops the walk.
  Walk([&](UiElement& e) { return e.name_ == name && (found = &e); });
  return found;
}

UiElement* UiElement::QueryByClass(std::string_view className) {
  UiElement* found = nullptr;
  Walk([&](UiElement& e) { return e.HasClass(className) && (found = &e); });
  return found;
}

std::vector<UiElement*> UiElement::QueryAllByClass(std::string_view className) {
  std::vector<UiElement*> found;
  Walk([&](UiElement& e) {
    if (e.HasClass(className)) found.push_back(&e);
    // False even on a match, so the walk goes on to the rest.
    return false;
  });
  return found;
}

bool UiElement::IsShown() const {
  for (const UiElement* e = this; e; e = e->parent_) {
    if (e->display_ == Display::None || !e->visible_) return false;
  }
  return true;
}

}  // namespace engine
