#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/renderer.h"

// Scrolls the main texture of its renderer's material at a constant speed.
class TextureFlow : public engine::Behaviour {
 public:
  // Texture units per second.
  glm::vec2 Offset{0.0f};
  engine::Ref<engine::Renderer> Renderer;

  void Awake() override;
  void Update() override;
};
