#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ray.h"
#include "engine/screen/rect.h"

namespace engine {

// A view of the scene. It looks along its transform's forward (+Z, left-handed) with +Y up;
// the transform's scale does not change the view. Screen points are pixels with the origin at
// the bottom-left; viewport points are normalized to the camera's viewport (0..1); the z of a
// screen or viewport point is the distance in front of the camera along its forward (negative
// behind it). The aspect is the camera's pixel rectangle on the screen.
class Camera : public Behaviour {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // Joins the current engine's camera list (throws std::logic_error when no engine runs).
  Camera();

  // The first active, enabled camera (in creation order) whose object is tagged "MainCamera";
  // null when there is none. It looks only at the engine's cameras, which it keeps as they are
  // made and destroyed, so a call costs a few comparisons however full the scene is.
  static Camera* main();

  // Perspective unless set; the projection below follows the choice at once.
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units, when orthographic.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  // Vertical field of view in degrees, when perspective.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Both planes are in front of the camera, near before far; anything else throws
  // std::invalid_argument.
  void SetClipPlanes(float nearPlane, float farPlane);
  void SetNearClipPlane(float nearPlane) { SetClipPlanes(nearPlane, far_); }
  void SetFarClipPlane(float farPlane) { SetClipPlanes(near_, farPlane); }

  // The part of the screen the camera draws to, normalized (0, 0, 1, 1 is the whole screen).
  Rect rect() const { return viewport_; }
  void SetRect(const Rect& viewport) { viewport_ = viewport; }
  Rect pixelRect() const;
  float aspect() const;

  // Camera space to clip space (depth -1 to 1 from near to far plane) for the current mode.
  glm::mat4 projectionMatrix() const;
  // World to camera space: the camera at the origin looking along +Z.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 cameraToWorldMatrix() const;

  // A ray from the near plane through the screen point, in world space.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Rect viewport_{0, 0, 1, 1};
};

}  // namespace engine
