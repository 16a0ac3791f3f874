#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

// The axes a Translate or Rotate is given in: the transform's own, or the world's.
enum class Space { Self, World };

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Coordinates are left-handed: +X right, +Y up, +Z forward. Euler angles are in degrees and
// applied Z first, then X, then Y.
class Transform : public Component {
 public:
  Transform() = default;

  // The pose relative to the parent (the world for a root). Each setter marks hasChanged and
  // tells the children; a set rotation is normalised first.
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  // The local rotation as degrees in [0, 360), per axis, in the class's Euler order.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // The world pose, worked out through the parents at each call; setting it changes the local
  // pose so that the world one becomes the given value.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The world scale as the product of the local scales up the chain: exact only when no
  // parent is rotated against a non-uniform scale.
  glm::vec3 lossyScale() const;

  // The local +Z, +X and +Y axes in world space (unit length).
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Local-to-world and back, for points (position, rotation and scale) and for directions
  // (rotation only); the inverse of a zero scale is not defined.
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  // Moves by `delta` along the transform's own axes (Self) or the world's.
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  // Turns by Euler degrees about its own axes (Self) or the world's.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Turns +Z toward a world point, keeping +Y toward `worldUp`; a target at the transform's
  // own position leaves the rotation as it is.
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // The parent; null for a root.
  Transform* parent() const { return parent_; }
  // Re-parents (null makes a root) and joins the end of the new siblings; with
  // worldPositionStays the world pose is kept, otherwise the local one. A parent that is this
  // transform or below it logs an error and nothing changes.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // The top of the hierarchy; this transform when it has no parent.
  Transform* root() const;
  // The direct children in sibling order; GetChild gives null for an index out of range.
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // The place among the parent's children (or among the roots, for a root).
  int GetSiblingIndex() const;
  // Moves among the siblings; an index out of range is clamped to the first or last place.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True when `ancestor` is this transform or above it.
  bool IsChildOf(const Transform* ancestor) const;
  // A direct child by name, or a path of names separated by '/'; the first match at each
  // step is taken, null when a step has none, and an empty path gives this transform.
  Transform* Find(std::string_view path) const;

  // Set by every change of the pose; cleared by whoever watches it.
  bool hasChanged = true;

  // Euler degrees (Z first, then X, then Y) to a rotation and back; the way back gives each
  // angle in [0, 360) and, at gimbal lock (X at +-90), puts all the turn about Y.
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& rotation);

 protected:
  // Called after the local pose or the parent changed; derived transforms recompute.
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}
  // Called on a parent when a child joins, leaves or changes its sibling index.
  virtual void OnChildrenChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  void CopyHierarchyFrom(Transform& other);
  void Touch();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
