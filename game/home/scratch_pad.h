#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/erase_surface.h"

// Rubs the erase surface on its element with the finger: while the pointer is held over the
// element's rectangle, each frame's movement erases a stroke.
class ScratchPad : public engine::Behaviour {
 public:
  engine::Ref<engine::EraseSurface> surface;

  // The surface covers the element's rectangle.
  void FitSurface();
  // A screen point in the surface's own space; nothing outside the element.
  std::optional<glm::vec2> SurfacePoint(glm::vec2 screen) const;

  void Start() override { FitSurface(); }
  void Update() override;

 private:
  std::optional<glm::vec2> last_;
};
