#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/rendering/mesh.h"

namespace desktop {

struct MeshTriangle {
  std::array<glm::vec3, 3> positions;
  std::array<glm::vec2, 3> uvs;
  glm::vec3 normal;  // outward, one for the whole triangle: faces are flat-shaded
  std::array<std::uint16_t, 3> corners{};  // where the positions stand in MeshTriangles::corners
};

// A mesh shape as triangles at unit size (a box from -0.5 to 0.5 on each axis), to be scaled
// by the mesh's size. Closed shapes show only the faces turned to the viewer; a quad shows
// both sides. Triangles share their corners (a box has 8), so a painter can transform each
// corner once.
struct MeshTriangles {
  std::vector<MeshTriangle> triangles;
  std::vector<glm::vec3> corners;
  bool closed = true;
};

// Models are placeholders drawn as boxes of their size.
const MeshTriangles& UnitTriangles(engine::MeshShape shape);

}  // namespace desktop
