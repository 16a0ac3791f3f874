/*
 * Widens the vertical field of view by the ratio of the design aspect to the screen's, working on
 * half-angle tangents.
 */
#include "game/device/camera_width_keeper.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/screen/screen.h"

float CameraWidthKeeper::FieldOfViewFor(float designDegrees, float aspect) {
  // Written as a negation so that NaN is caught along with zero and negative aspects.
  if (!(aspect > 0) || aspect >= kDesignAspect) return designDegrees;
  // Example: 60 degrees at aspect 0.5 gives 0.577 * 0.5625 / 0.5 = 0.65, about 66 degrees.
  const float halfTan = std::tan(glm::radians(designDegrees) * 0.5f) * kDesignAspect / aspect;
  return glm::degrees(2.0f * std::atan(halfTan));
}

void CameraWidthKeeper::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || engine::Screen::height() <= 0) return;
  if (camera->fieldOfView() != appliedDegrees_) designDegrees_ = camera->fieldOfView();
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  appliedDegrees_ = FieldOfViewFor(designDegrees_, aspect);
  camera->SetFieldOfView(appliedDegrees_);
}
