/*
 * Advances the material's texture offset by delta time each frame, doing nothing without a
 * renderer or material.
 */
#include "game/screens/texture_flow.h"

#include "engine/core/time.h"

void TextureFlow::Awake() { Renderer = GetComponent<engine::Renderer>(); }

void TextureFlow::Update() {
  if (!Renderer) return;
  const auto material = Renderer->material();
  if (!material) return;
  material->SetMainTextureOffset(material->mainTextureOffset() + Offset * engine::Time::deltaTime());
}
