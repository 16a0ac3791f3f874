#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"

// A confetti burst over a basket whose lid has closed.
class ConfettiBlast : public engine::Behaviour {
 public:
  engine::Template confetti;
  std::vector<engine::Ref<engine::Transform>> confettis;

  // One burst at each anchor, parented to the scene's root.
  void Blast();
};
