/*
 * Builds the unit shapes as flat-shaded triangle lists with texture coordinates, then numbers
 * their distinct corners so that triangles can refer to shared ones. Each builder lays out its
 * faces mostly through one quad helper. The finished meshes are made once, on the first request
 * for any shape, and handed out by reference from then on.
 */
#include "app/desktop/display/mesh_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace desktop {

namespace {

// Each segment spans 15 degrees. A cylinder takes 24 * 4 = 96 triangles, a sphere 10 * 24 * 2 =
// 480.
constexpr int kRoundSegments = 24;
constexpr int kSphereStacks = 10;

// The corners must go round the quad in order, since it is split along the diagonal from p[0] to
// p[2]. Callers pass lower left, upper left, upper right, lower right, matching their texture
// coordinates.
void AddQuad(MeshTriangles& mesh, const std::array<glm::vec3, 4>& p, const std::array<glm::vec2, 4>& uv, glm::vec3 normal) {
  mesh.triangles.push_back({{p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]}, normal});
  mesh.triangles.push_back({{p[0], p[2], p[3]}, {uv[0], uv[2], uv[3]}, normal});
}

// Each face shows its texture upright to a viewer in front of it with +Y up; the top and
// bottom faces with +Z up.
MeshTriangles Box() {
  MeshTriangles mesh;
  struct Face {
    glm::vec3 normal, right, up;
  };
  const Face faces[] = {
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // For the face with normal (0, 0, -1) the centre is (0, 0, -0.5), and its first corner, centre
    // minus right minus up, is (-0.5, -0.5, -0.5) with texture coordinate (0, 0).
    const glm::vec3 c = f.normal * 0.5f;
    const glm::vec3 r = f.right * 0.5f, u = f.up * 0.5f;
    AddQuad(mesh, {c - r - u, c - r + u, c + r + u, c + r - u}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, f.normal);
  }
  return mesh;
}

glm::vec3 Around(float angle, float y) { return {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}; }

MeshTriangles Cylinder() {
  MeshTriangles mesh;
  const float step = 2.0f * std::numbers::pi_v<float> / kRoundSegments;
  for (int i = 0; i < kRoundSegments; ++i) {
    // a1 is computed just as the next segment computes its a0, so neighbours get bit-identical
    // corners, which WithCorners needs in order to merge them.
    const float a0 = step * i, a1 = step * (i + 1);
    const float u0 = static_cast<float>(i) / kRoundSegments, u1 = static_cast<float>(i + 1) / kRoundSegments;
    // The direction halfway between the two edges; doubling the radius of 0.5 gives a normal of
    // length 1.
    const glm::vec3 side = Around((a0 + a1) * 0.5f, 0.0f) * 2.0f;
    AddQuad(mesh, {Around(a0, -0.5f), Around(a0, 0.5f), Around(a1, 0.5f), Around(a1, -0.5f)},
            {{{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}}}, side);
    for (const float y : {0.5f, -0.5f}) {
      const glm::vec3 p0 = Around(a0, y), p1 = Around(a1, y);
      // Each cap reads the right way round from its own side (the bottom one mirrored).
      const auto uv = [y](glm::vec3 p) { return glm::vec2(y > 0 ? p.x + 0.5f : 0.5f - p.x, p.z + 0.5f); };
      // A fan triangle from the cap's centre. y * 2 turns 0.5 into a normal of +1 and -0.5 into
      // -1.
      mesh.triangles.push_back({{glm::vec3(0, y, 0), p0, p1}, {glm::vec2(0.5f), uv(p0), uv(p1)}, {0, y * 2.0f, 0}});
    }
  }
  return mesh;
}

MeshTriangles Sphere() {
  MeshTriangles mesh;
  const float pi = std::numbers::pi_v<float>;
  // Stack 0 is the top pole (y = 0.5) and stack kSphereStacks the bottom one. Segments run round
  // the Y axis.
  const auto point = [&](int stack, int segment) {
    const float polar = pi * stack / kSphereStacks;
    const float azimuth = 2.0f * pi * segment / kRoundSegments;
    return glm::vec3(0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                     0.5f * std::sin(polar) * std::sin(azimuth));
  };
  for (int s = 0; s < kSphereStacks; ++s) {
    for (int i = 0; i < kRoundSegments; ++i) {
      // In the first stack p[1] and p[2] both lie on the top pole, so one of the quad's two
      // triangles has no area there.
      const std::array<glm::vec3, 4> p{point(s + 1, i), point(s, i), point(s, i + 1), point(s + 1, i + 1)};
      const float u0 = static_cast<float>(i) / kRoundSegments, u1 = static_cast<float>(i + 1) / kRoundSegments;
      const float v0 = 1.0f - static_cast<float>(s + 1) / kSphereStacks, v1 = 1.0f - static_cast<float>(s) / kSphereStacks;
      // The sphere is centred on the origin, so the sum of the four corners points straight
      // outward through the middle of the patch.
      AddQuad(mesh, p, {{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}}, glm::normalize(p[0] + p[1] + p[2] + p[3]));
    }
  }
  return mesh;
}

MeshTriangles Quad() {
  MeshTriangles mesh;
  // Marks the shape as visible from both sides, although its one normal points to -Z.
  mesh.closed = false;
  AddQuad(mesh, {glm::vec3(-0.5f, -0.5f, 0), {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
          {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {0, 0, -1});
  return mesh;
}

// Numbers the triangles' distinct positions (equal to the bit, so a corner transformed once
// is what each of its triangles would have computed).
MeshTriangles WithCorners(MeshTriangles mesh) {
  // Each position is searched for linearly among the corners found so far, which is affordable
  // because a shape is processed only once. The 16-bit indices limit a shape to 65536 distinct
  // corners.
  for (MeshTriangle& triangle : mesh.triangles) {
    for (int i = 0; i < 3; ++i) {
      const glm::vec3& position = triangle.positions[i];
      const auto found = std::find_if(mesh.corners.begin(), mesh.corners.end(), [&](const glm::vec3& corner) {
        return std::memcmp(&corner, &position, sizeof position) == 0;
      });
      // Taken before the push_back, which may invalidate `found`. For a new position the distance
      // to end() is the current size, exactly the slot it is about to fill: with 3 corners stored
      // it gets index 3.
      triangle.corners[i] = static_cast<std::uint16_t>(found - mesh.corners.begin());
      if (found == mesh.corners.end()) mesh.corners.push_back(position);
    }
  }
  return mesh;
}

}  // namespace

const MeshTriangles& UnitTriangles(engine::MeshShape shape) {
  // Function statics are initialised once, even with several threads calling, and the returned
  // references stay valid until the program ends.
  static const MeshTriangles box = WithCorners(Box()), cylinder = WithCorners(Cylinder()), sphere = WithCorners(Sphere()),
                             quad = WithCorners(Quad());
  switch (shape) {
    case engine::MeshShape::Cylinder:
      return cylinder;
    case engine::MeshShape::Sphere:
      return sphere;
    case engine::MeshShape::Quad:
      return quad;
    case engine::MeshShape::Box:
    case engine::MeshShape::Model:
      break;
  }
  return box;
}

}  // namespace desktop
