#pragma once

#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

namespace engine {

// What the renderers that draw a mesh share: the mesh and the bounds it gives.
class MeshRendererBase : public Renderer {
 public:
  // The mesh drawn (a unit box by default).
  const Mesh& mesh() const { return mesh_; }
  void SetMesh(Mesh mesh) { mesh_ = std::move(mesh); }
  Bounds localBounds() const override { return mesh_.bounds(); }

 private:
  Mesh mesh_;
};

}  // namespace engine
