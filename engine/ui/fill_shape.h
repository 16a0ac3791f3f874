#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/image.h"

namespace engine {

// The part of an image's rectangle that a fill shows, in the unit square (0, 0 the lower left,
// 1, 1 the upper right), as a fan: triangles from the first point to each pair of neighbours
// after it. Empty when nothing shows. Radial fills turn about the centre (360), the middle of
// the origin edge (180) or the origin corner (90), from the origin side, clockwise as seen on
// the screen unless told otherwise.
std::vector<glm::vec2> FillFan(FillMethod method, FillOrigin origin, float amount, bool clockwise);

}  // namespace engine
