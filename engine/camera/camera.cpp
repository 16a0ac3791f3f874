#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/screen/screen.h"

namespace engine {

namespace {

// Every camera of an engine, so that `Camera::main()` reads a handful of cameras rather than
// every object's components. A camera joins when it is made and leaves when it is destroyed;
// whether it is active, enabled and tagged is read at each call, so switching and re-tagging
// need no notice.
class CameraList final : public EngineSystem {
 public:
  void Add(Camera* camera) {
    cameras_.emplace_back(camera);
    sorted_ = false;
  }

  Camera* Main() {
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    if (!sorted_) {
      // Creation order of the objects; cameras of one object stay in attachment order. A camera
      // is attached right after it is made, so its object is known by the time anyone asks.
      std::stable_sort(cameras_.begin(), cameras_.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a->gameObject()->creationOrder() < b->gameObject()->creationOrder();
      });
      sorted_ = true;
    }
    for (const Ref<Camera>& camera : cameras_) {
      if (camera->isActiveAndEnabled() && camera->CompareTag(Camera::kMainCameraTag)) return camera.get();
    }
    return nullptr;
  }

 private:
  std::vector<Ref<Camera>> cameras_;
  bool sorted_ = true;  // cleared by Add, set by Main
};

}  // namespace

Camera::Camera() { Engine::Current().GetSystem<CameraList>().Add(this); }

Camera* Camera::main() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetSystem<CameraList>().Main() : nullptr;
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negated test so that NaN, which fails any comparison, is rejected too; the checks
  // below do the same.
  if (!(size > 0)) throw std::invalid_argument("orthographic size must be positive, got " + std::to_string(size));
  orthographicSize_ = size;
}

void Camera::SetFieldOfView(float degrees) {
  if (!(degrees > 0 && degrees < 180)) {
    throw std::invalid_argument("field of view must be between 0 and 180 degrees, got " + std::to_string(degrees));
  }
  fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0 && farPlane > nearPlane)) {
    throw std::invalid_argument("clip planes need 0 < near < far, got near " + std::to_string(nearPlane) + ", far " +
                                std::to_string(farPlane));
  }
  near_ = nearPlane;
  far_ = farPlane;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Scales the normalized viewport to pixels: (0, 0.5, 1, 0.5) on a 1080 by 1920 screen gives (0,
  // 960, 1080, 960).
  return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // The fallback of 1 avoids a division by zero when the viewport or screen has no height.
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic_) {
    const float halfHeight = orthographicSize_;
    const float halfWidth = halfHeight * aspect();
    // The LH_NO forms look along +Z and map depth to -1..1; ScreenToWorldPoint relies on this when
    // it uses -1 for the near plane.
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  // Built from position and rotation only, which is how the transform's scale stays out of the
  // view.
  return glm::translate(glm::mat4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  // A point in the camera's own plane has no projection; keep it finite and on its side.
  float w = clip.w;
  if (std::abs(w) < 1e-12f) w = std::copysign(1e-12f, w);
  const glm::vec2 ndc = glm::vec2(clip) / w;
  // Moves x and y from -1..1 to 0..1, and returns the camera-space depth instead of the projected
  // one.
  return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect pixels = pixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect pixels = pixelRect();
  return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::vec2 ndc = glm::vec2(ScreenToViewportPoint(screen)) * 2.0f - 1.0f;
  // The point under the screen point on the near plane, in camera space.
  glm::vec4 onNear = glm::inverse(projectionMatrix()) * glm::vec4(ndc, -1.0f, 1.0f);
  onNear /= onNear.w;
  glm::vec3 view;
  if (orthographic_) {
    // Orthographic view lines are parallel, so x and y are the same at any depth.
    view = {onNear.x, onNear.y, screen.z};
  } else {
    // Perspective view lines meet at the camera, so the near point is stretched along its line to
    // the wanted depth: with near 0.3 and z = 3 it is multiplied by 10.
    view = glm::vec3(onNear) * (screen.z / onNear.z);
  }
  return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 origin = ScreenToWorldPoint({screen, near_});
  // In perspective the ray continues the line from the camera through the near-plane point; in
  // orthographic mode each ray runs along forward.
  const glm::vec3 direction = orthographic_ ? transform()->forward() : origin - transform()->position();
  return Ray(origin, direction);
}

}  // namespace engine
