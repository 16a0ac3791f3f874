#pragma once

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GameObject;

// The top-most raycast target of a canvas under a screen point, or null. A target is an
// active object with an active, enabled Graphic that is a raycast target, whose rectangle
// contains the point where the canvas's ray meets the element's plane; it is skipped below a
// canvas group that does not block raycasts or outside an enclosing RectMask.
GameObject* RaycastCanvas(const Canvas& canvas, const glm::vec2& screen);

}  // namespace engine
