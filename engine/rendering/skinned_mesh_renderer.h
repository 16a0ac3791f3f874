#pragma once

#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

namespace engine {

// Draws a character's deformable mesh (usually a placeholder model) with its materials; a
// type of its own so code can tell characters from rigid props.
class SkinnedMeshRenderer : public Renderer {
 public:
  const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  Bounds localBounds() const override { return mesh_.bounds(); }

 private:
  Mesh mesh_;
};

}  // namespace engine
