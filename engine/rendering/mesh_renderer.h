#pragma once

#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

namespace engine {

// Draws a rigid mesh with its materials.
class MeshRenderer : public Renderer {
 public:
  const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  Bounds localBounds() const override { return mesh_.bounds(); }

 private:
  Mesh mesh_;
};

}  // namespace engine
