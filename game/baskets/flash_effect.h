#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/sprite_renderer.h"

// Two glows that rise and fade over a basket when money lands in it.
class FlashEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> flash1;
  engine::Ref<engine::SpriteRenderer> flash2;

  // Plays both glows from their start; a glow that is missing is skipped.
  void Flash();

  void Start() override;

 private:
  void FlashOne(engine::SpriteRenderer* flash, glm::vec3 startPosition, float rise, float delay);

  glm::vec3 flash1Start_{0.0f};
  glm::vec3 flash2Start_{0.0f};
};
