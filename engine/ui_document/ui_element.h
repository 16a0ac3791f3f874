#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/rendering/texture.h"
#include "engine/screen/rect.h"
#include "engine/ui_document/ui_style.h"

namespace engine {

class UiPanel;

// A node of a UI document: a name, classes, a few style values, children it owns, and the
// rectangle the panel's layout gave it (panel units, origin at the panel's top-left, y down).
// Style and tree changes are laid out on the panel's next layout pass.
class UiElement {
 public:
  // A detached element: shown, visible, picked by position, auto-sized, no margins.
  explicit UiElement(std::string name = {});
  // Deletes the children with it; Refs to it and to them read as null.
  virtual ~UiElement();
  UiElement(const UiElement&) = delete;
  UiElement& operator=(const UiElement&) = delete;

  // The name Query finds it by (need not be unique; the first match wins).
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Class names in the order added; adding one it has, or removing one it lacks, does nothing.
  const std::vector<std::string>& classes() const { return classes_; }
  void AddClass(const std::string& name);
  void RemoveClass(std::string_view name);
  bool HasClass(std::string_view name) const;

  // Size and margins in panel units (see Length); each setter asks the panel for a layout.
  Length width() const { return width_; }
  void SetWidth(Length width);
  Length height() const { return height_; }
  void SetHeight(Length height);
  Margins margin() const { return margin_; }
  void SetMargin(const Margins& margin);
  // How much of the free height of its parent the element takes (0: none), and how much of a
  // lacking height it gives up (0: none); see UiPanel for the layout.
  // Negative values are taken as 0.
  float flexGrow() const { return flexGrow_; }
  void SetFlexGrow(float grow);
  float flexShrink() const { return flexShrink_; }
  void SetFlexShrink(float shrink);
  // The image drawn stretched over the element's rectangle; null draws nothing.
  const std::shared_ptr<Texture>& backgroundImage() const { return backgroundImage_; }
  void SetBackgroundImage(std::shared_ptr<Texture> image) { backgroundImage_ = std::move(image); }
  // A hidden element keeps its place but is neither drawn nor picked, nor is anything inside.
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // See Display and PickingMode; a display change asks for a layout.
  Display display() const { return display_; }
  void SetDisplay(Display display);
  PickingMode pickingMode() const { return pickingMode_; }
  void SetPickingMode(PickingMode mode) { pickingMode_ = mode; }

  // The parent (null for a root or a detached element) and the panel the tree is shown on
  // (null while not on one).
  UiElement* parent() const { return parent_; }
  UiPanel* panel() const { return panel_; }
  // The children in order; child() gives null for an index out of range.
  std::size_t childCount() const { return children_.size(); }
  UiElement* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Takes ownership of `child` as the last child and returns it; null throws
  // std::invalid_argument. AddChild makes a new empty element.
  UiElement& Add(std::unique_ptr<UiElement> child);
  UiElement& AddChild(std::string name = {});
  // Takes the element out of its parent; it is the caller's then. A root gives null.
  std::unique_ptr<UiElement> RemoveFromParent();
  // True when `ancestor` is this element or above it.
  bool IsInside(const UiElement* ancestor) const;

  // This element or the first descendant (depth first, in order) with the name.
  UiElement* Query(std::string_view name);
  // The same by class; null or empty when nothing matches.
  UiElement* QueryByClass(std::string_view className);
  std::vector<UiElement*> QueryAllByClass(std::string_view className);

  // The rectangle of the last layout pass; empty before the first one.
  const Rect& layoutRect() const { return layoutRect_; }
  // Displayed and visible, and so is every ancestor.
  bool IsShown() const;

  // Raised on the element clicked and then on each of its ancestors.
  Event<>& clicked() { return clicked_; }
  // Raised after a layout pass that changed the rectangle: (old, new).
  Event<const Rect&, const Rect&>& geometryChanged() { return geometryChanged_; }

  // Lets Ref<UiElement> tell a deleted element.
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  friend class UiPanel;
  void MarkLayoutDirty();
  void SetPanel(UiPanel* panel);
  template <class Visit>
  bool Walk(Visit&& visit);

  std::string name_;
  std::vector<std::string> classes_;
  Length width_;
  Length height_;
  Margins margin_;
  float flexGrow_ = 0;
  float flexShrink_ = 0;
  std::shared_ptr<Texture> backgroundImage_;
  bool visible_ = true;
  Display display_ = Display::Shown;
  PickingMode pickingMode_ = PickingMode::Position;
  UiElement* parent_ = nullptr;
  UiPanel* panel_ = nullptr;
  std::vector<std::unique_ptr<UiElement>> children_;
  Rect layoutRect_;
  Event<> clicked_;
  Event<const Rect&, const Rect&> geometryChanged_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace engine
