/*
 * Stores each pose relative to the parent and derives world values on demand by walking up the
 * parent chain, with no cached matrices. World setters convert into the parent's space and go
 * through the local setters, which end in Touch to flag and notify the whole subtree. A parent's
 * child list and the child's parent pointer must agree; a transform without a parent is listed
 * among the Engine's roots instead, so re-parenting and reordering handle both lists.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

// Maps a finite angle into [0, 360): -90 gives 270 and 725 gives 5.
float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can land on exactly 360 after the addition for tiny negatives.
  return d >= 360.0f ? 0.0f : d;
}

}  // namespace

// The rightmost factor acts first, so the order is Z, X, Y; QuatToEuler depends on this exact
// product.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Inverse of EulerToQuat for R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] / R[2][2] give y and
// R[1][0] / R[1][1] give z (row, column). glm matrices are indexed [column][row].
glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  // Rounding can push the entry just past 1, where asin would return NaN.
  const double sinX = std::clamp(-m[2][1], -1.0, 1.0);
  const double x = std::asin(sinX);
  double y, z;
  // Within about 0.08 degrees of x = 90 or -90, the atan2 arguments below shrink toward zero and y
  // and z can no longer be told apart.
  if (std::abs(sinX) < 0.999999) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {NormalizeDegrees(static_cast<float>(glm::degrees(x))), NormalizeDegrees(static_cast<float>(glm::degrees(y))),
          NormalizeDegrees(static_cast<float>(glm::degrees(z)))};
}

// Children are touched too because their world pose depends on this one. The hook runs on the
// parent first, so a child's hook sees a parent that has already been notified.
void Transform::Touch() {
  hasChanged = true;
  OnTransformChanged();
  for (Transform* child : children_) child->Touch();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalizing here stops rounding errors from building up over repeated rotations.
  localRotation_ = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Touch();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
  // Scale applies first, then rotation, then translation; the parent's matrix goes on the left so
  // it acts last.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Needs a nonzero scale on each axis up the chain, since a singular matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies axis by axis and ignores rotation between levels. Under a parent scaled (2, 1, 1), a
// child turned 90 degrees about Z still reports x = 2, though its own x axis is not stretched.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Uses rotation alone, so neither position nor scale affects the result and the length is kept.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  // A target at this very position gives no direction to normalize, so the rotation is left as it
  // is.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, which is how SetParent also refuses a transform as its
// own parent. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

// An empty path returns this transform, and a missing name ends the walk with null. "arm/hand"
// looks for arm among the children, then hand among arm's children; with equal names the first
// sibling wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->name() == step) {
        next = child;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // A cycle would make the loops and recursion up the parent chain run forever.
  if (newParent && newParent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + name() + "' a child of its own descendant '" + newParent->name() + "'");
    return;
  }
  // The world pose must be read before the links change, because it is derived through the old
  // parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  Engine& engine = Engine::Current();
  Transform* oldParent = parent_;
  if (oldParent) {
    std::erase(oldParent->children_, this);
  } else {
    engine.OnRootsChanged(*this, false);
  }
  parent_ = newParent;
  if (parent_) {
    // The child goes to the end of the list, even when it is re-parented to the parent it already
    // had.
    parent_->children_.push_back(this);
  } else {
    engine.OnRootsChanged(*this, true);
  }
  // Both child lists are final before either parent is told; a parent that is both old and new is
  // told twice.
  if (oldParent) oldParent->OnChildrenChanged();
  if (parent_) parent_->OnChildrenChanged();

  if (worldPositionStays) {
    // The fields are written directly, not through the setters, so the subtree is touched once at
    // the end rather than once per field.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
      // A world scale of 2 under a parent scale of 4 gives 0.5. A zero parent axis cannot be
      // divided by, so the world value is kept.
      localScale_[axis] = parentScale[axis] != 0 ? worldScale[axis] / parentScale[axis] : worldScale[axis];
    }
  }
  OnParentChanged();
  Touch();
  // Runs last, when links and pose are final.
  gameObject()->RefreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : Engine::Current().rootTransforms();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  // A transform missing from its list reports 0, the same as the first sibling.
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : Engine::Current().roots_;
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // The index counts among the remaining siblings, since this one is already removed: in [A, B,
  // C], moving A to 2 gives [B, C, A]. Values out of range go to the nearest end.
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
  if (parent_) parent_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : Engine::Current().rootTransforms();
  // The size is one too many once this transform is taken out; the clamp in SetSiblingIndex brings
  // it back to the end.
  SetSiblingIndex(static_cast<int>(siblings.size()));
}

// Takes over the other transform's pose, parent, children and sibling slot, leaving it detached.
// No hooks or Touch run, so derived transforms are not notified here.
void Transform::CopyHierarchyFrom(Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  parent_ = other.parent_;
  children_ = std::move(other.children_);
  for (Transform* child : children_) child->parent_ = this;
  auto& siblings = parent_ ? parent_->children_ : Engine::Current().roots_;
  // Swapping the pointer in place keeps the sibling order.
  std::replace(siblings.begin(), siblings.end(), &other, this);
  other.parent_ = nullptr;
}

}  // namespace engine
