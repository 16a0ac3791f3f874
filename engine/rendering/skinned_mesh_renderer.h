#pragma once

#include "engine/rendering/mesh_renderer_base.h"

namespace engine {

// Draws a character's deformable mesh (usually a placeholder model) with its materials; a
// type of its own so code can tell characters from rigid props.
class SkinnedMeshRenderer : public MeshRendererBase {};

}  // namespace engine
