#pragma once

#include "engine/rendering/mesh_renderer_base.h"

namespace engine {

// Draws a rigid mesh with its materials.
class MeshRenderer : public MeshRendererBase {};

}  // namespace engine
