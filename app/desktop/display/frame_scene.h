#pragma once

#include <variant>
#include <vector>

namespace engine {
class Camera;
class EraseSurface;
class GameObject;
class MeshRendererBase;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class UiDocument;
class VideoPlayer;
}  // namespace engine

namespace desktop {

// Something of the 3D world a frame draws, with the object it belongs to.
struct WorldPiece {
  const engine::GameObject* object;
  std::variant<const engine::MeshRendererBase*, const engine::SpriteRenderer*, const engine::ParticleSystem*,
               const engine::EraseSurface*>
      what;
};

// What one frame draws of the current engine, gathered in a single walk over its live objects
// (active in the hierarchy only). The painters take their part of it; the lists keep their
// storage from frame to frame.
struct FrameScene {
  // The main camera: the first enabled camera of the first object tagged as the main camera.
  const engine::Camera* camera = nullptr;
  // Enabled mesh renderers, sprite renderers, particle systems and erase surfaces that are not
  // part of a UI, in the objects' creation order.
  std::vector<WorldPiece> world;
  // Enabled text meshes.
  std::vector<const engine::TextMesh*> labels;
  // Enabled video players.
  std::vector<const engine::VideoPlayer*> videoPlayers;
  // Enabled UI documents, the lowest sorting order first.
  std::vector<engine::UiDocument*> documents;

  // Fills the lists anew from the running engine, once per frame before painting; throws
  // std::logic_error when no engine runs.
  void Gather();
};

}  // namespace desktop
