#pragma once

#include "engine/core/behaviour.h"

// Keeps what a scene's camera shows across from side to side on screens narrower than the
// phone it was set up for: there the vertical field of view is widened each frame so the
// horizontal one stays, and a tall phone sees more above and below, never less at the sides.
// On a wider screen the camera's own field of view stands. A field of view set by other code
// (a view switch) becomes the one it keeps from then on.
class CameraWidthKeeper : public engine::Behaviour {
 public:
  // The width over height the scenes are set up for: a 1080 x 1920 phone.
  static constexpr float kDesignAspect = 9.0f / 16.0f;

  // The vertical field of view, in degrees, that shows as much across on a screen of
  // `aspect` (width over height) as `designDegrees` does on the design's shape.
  static float FieldOfViewFor(float designDegrees, float aspect);

  void LateUpdate() override;

 private:
  float designDegrees_ = 0;  // the field of view set by the scene, 0 until read
  float appliedDegrees_ = 0;  // what this component last set
};
