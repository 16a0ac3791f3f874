#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/rendering/bounds.h"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Quad, Model };

// What a renderer draws, described by a simple shape and its full size in local units, centred
// on the object. A cylinder stands along Y (a disc is a flat one); a quad lies in the XY plane
// facing -Z; a model is a placeholder named for the desktop renderer, drawn in its size.
struct Mesh {
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};
  std::string model;

  // The built-in shapes by their outer size, centred on the object: a cylinder stands along
  // Y, a disc is a thin cylinder, a quad lies in the XY plane. A model names its mesh file
  // and gives the size it is scaled to.
  static Mesh Box(glm::vec3 size) { return {MeshShape::Box, size, {}}; }
  static Mesh Cylinder(float diameter, float height) { return {MeshShape::Cylinder, {diameter, height, diameter}, {}}; }
  static Mesh Disc(float diameter, float thickness = 0.02f) { return Cylinder(diameter, thickness); }
  static Mesh Sphere(float diameter) { return {MeshShape::Sphere, glm::vec3(diameter), {}}; }
  static Mesh Quad(glm::vec2 size) { return {MeshShape::Quad, {size.x, size.y, 0.0f}, {}}; }
  static Mesh Model(std::string name, glm::vec3 size) { return {MeshShape::Model, size, std::move(name)}; }

  // The box around the shape in the object's space.
  Bounds bounds() const { return {glm::vec3(0.0f), size}; }
  friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace engine
