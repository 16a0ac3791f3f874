#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (auto* existing = dynamic_cast<RectTransform*>(object->transform())) return existing;
  return object->AddComponent<RectTransform>();
}

void RectTransform::FindParts() {
  const GameObject* go = gameObject();
  parts_ = {go->GetComponent<Graphic>(), go->GetComponent<CanvasGroup>(), go->GetComponent<RectMask>()};
}

Rect RectTransform::ParentRect() const {
  const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
  return parentRect ? parentRect->rect_ : Rect{};
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  const glm::vec2 size = (anchorMax_ - anchorMin_) * parentRect.size() + sizeDelta_;
  const glm::vec2 corner = -pivot_ * size;
  return {corner.x, corner.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return parentRect.min() + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::WriteLocalPosition(const glm::vec2& xy) {
  syncedLocal_ = xy;
  if (glm::vec2(localPosition()) == xy) return;
  writing_ = true;
  SetLocalPosition({xy, localPosition().z});
  writing_ = false;
}

void RectTransform::SetRectAndPropagate(const Rect& rect) {
  const Rect old = rect_;
  rect_ = rect;
  AfterRectChange(old);
}

void RectTransform::AfterRectChange(const Rect& old) {
  if (old == rect_) return;
  for (Transform* child : children()) {
    if (auto* childRect = dynamic_cast<RectTransform*>(child)) childRect->Resync();
  }
  if (old.size() != rect_.size()) {
    ReflowLayoutOf(this);
    ReflowLayoutOf(parent());
    if (Graphic* graphic = parts_.graphic.get()) graphic->OnRectTransformDimensionsChange();
  }
}

void RectTransform::ReflowLayoutOf(Transform* owner) {
  if (!owner) return;
  if (auto* layout = owner->gameObject()->GetComponent<VerticalLayoutGroup>()) layout->Reflow();
}

void RectTransform::Resync() {
  const Rect parentRect = ParentRect();
  const Rect old = rect_;
  // The rectangle first, so the children that the move below touches see the new one.
  rect_ = ComputeRect(parentRect);
  WriteLocalPosition(AnchorReference(parentRect) + anchoredPosition_);
  AfterRectChange(old);
}

void RectTransform::OnTransformChanged() {
  if (writing_) return;
  const glm::vec2 local(localPosition());
  if (!synced_) {
    // Just replaced a plain transform: read the anchored position from the pose it kept, and
    // let the children keep theirs under the rectangle they now have as parent.
    synced_ = true;
    FindParts();
    const Rect parentRect = ParentRect();
    anchoredPosition_ = local - AnchorReference(parentRect);
    syncedLocal_ = local;
    rect_ = ComputeRect(parentRect);
    for (Transform* child : children()) {
      if (auto* childRect = dynamic_cast<RectTransform*>(child)) childRect->KeepPlaceUnderParent();
    }
    ReflowLayoutOf(parent());
    return;
  }
  if (local != syncedLocal_) {
    // Moved directly (a tween, SetPosition): the anchored position follows.
    anchoredPosition_ = local - AnchorReference(ParentRect());
    syncedLocal_ = local;
    return;
  }
  // The pose of an ancestor or the parent itself may have changed (a parent that became a
  // RectTransform); the rectangle follows the parent's.
  const Rect parentRect = ParentRect();
  const Rect rect = ComputeRect(parentRect);
  if (rect != rect_ || AnchorReference(parentRect) + anchoredPosition_ != syncedLocal_) Resync();
}

void RectTransform::KeepPlaceUnderParent() {
  const Rect parentRect = ParentRect();
  const glm::vec2 local(localPosition());
  sizeDelta_ = rect_.size() - (anchorMax_ - anchorMin_) * parentRect.size();
  anchoredPosition_ = local - AnchorReference(parentRect);
  syncedLocal_ = local;
  SetRectAndPropagate(ComputeRect(parentRect));
}

void RectTransform::OnParentChanged() {
  const glm::vec2 local(localPosition());
  // Transform::SetParent recomputes the local pose only when it keeps the world pose. Called
  // through it (not our SetParent) the two cases are told apart by whether the local position
  // moved; where it did not, the parents share a pose and the local pose is taken as kept.
  const bool keepsWorld = reparentKeepsWorld_ >= 0 ? reparentKeepsWorld_ == 1 : local != syncedLocal_;
  if (keepsWorld) {
    KeepPlaceUnderParent();
  } else {
    Resync();
  }
  ReflowLayoutOf(parent());
  // Under other canvas groups its buttons may be interactable or not now.
  Button::RefreshTintsBelow(*this);
}

void RectTransform::OnChildrenChanged() { ReflowLayoutOf(this); }

void RectTransform::SetParent(Transform* newParent, bool worldPositionStays) {
  reparentKeepsWorld_ = worldPositionStays ? 1 : 0;
  Transform::SetParent(newParent, worldPositionStays);
  reparentKeepsWorld_ = -1;
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Resync();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
  if (pivot == pivot_) return;
  pivot_ = pivot;
  Resync();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  WriteLocalPosition(AnchorReference(ParentRect()) + anchoredPosition_);
}

void RectTransform::SetSizeDelta(glm::vec2 delta) {
  if (delta == sizeDelta_) return;
  sizeDelta_ = delta;
  Resync();
}

void RectTransform::SetSize(const glm::vec2& size) {
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentRect().size());
}

void RectTransform::Place(const glm::vec2& anchorMin, const glm::vec2& anchorMax, const glm::vec2& anchoredPosition,
                          const glm::vec2& sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  Resync();
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
  const glm::mat4 toWorld = localToWorldMatrix();
  const glm::vec2 lo = rect_.min();
  const glm::vec2 hi = rect_.max();
  const glm::vec3 local[4] = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
  std::array<glm::vec3, 4> corners;
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 1.0f));
  return corners;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = this; t; t = t->parent()) {
    if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

Rect RectTransform::screenRect() const {
  const Canvas* canvas = rootCanvas();
  glm::vec2 lo(0.0f), hi(0.0f);
  bool first = true;
  for (const glm::vec3& corner : worldCorners()) {
    const glm::vec2 screen = canvas ? canvas->WorldToScreenPoint(corner) : glm::vec2(corner);
    lo = first ? screen : glm::min(lo, screen);
    hi = first ? screen : glm::max(hi, screen);
    first = false;
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace engine
