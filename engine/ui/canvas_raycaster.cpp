/*
 * Finds the element under a screen point in one depth-first walk of the canvas's transforms. The
 * point becomes a world ray once, and each step passes its world matrix down to the children, so
 * no element has to climb to the root for its own. Hits overwrite each other in the shared Walk,
 * and the one left at the end is the answer. An inactive object, a group that does not block rays
 * or a missed mask ends its branch.
 */
#include "engine/ui/canvas_raycaster.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

struct Walk {
  Ray ray;
  bool overlay;  // an overlay is hit from both sides of its plane
  GameObject* hit = nullptr;
};

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

bool RayHitsRect(const glm::mat4& toWorld, const Rect& rect, const Walk& walk) {
  // In local space the element lies in the plane z = 0. The w of 1 moves the origin along with the
  // matrix, while the w of 0 leaves translation out of the direction. With origin z -10 and
  // direction z 2, t is 5.
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 origin(toLocal * glm::vec4(walk.ray.origin, 1.0f));
  const glm::vec3 direction(toLocal * glm::vec4(walk.ray.direction, 0.0f));
  if (std::abs(direction.z) < 1e-12f) return false;
  const float t = -origin.z / direction.z;
  if (!walk.overlay && t < 0) return false;
  return rect.Contains(glm::vec2(origin + direction * t));
}

template <class T>
const T* Enabled(const Ref<T>& part) {
  const T* p = part.get();
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

// Pre-order is draw order, so the last element hit is the top-most.
void Visit(const Transform& t, const glm::mat4& parentToWorld, Walk& walk) {
  const GameObject& go = *t.gameObject();
  if (!go.activeInHierarchy()) return;
  const glm::mat4 toWorld = parentToWorld * LocalMatrix(t);
  if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) {
    const RectTransform::Parts& parts = rt->parts();
    const CanvasGroup* group = Enabled(parts.group);
    if (group && !group->blocksRaycasts()) return;
    // -1 is unknown, 0 a miss, 1 a hit, so graphic and mask share one matrix inversion.
    int inside = -1;  // computed on first need
    auto contains = [&] {
      if (inside < 0) inside = RayHitsRect(toWorld, rt->rect(), walk) ? 1 : 0;
      return inside == 1;
    };
    const Graphic* graphic = Enabled(parts.graphic);
    if (graphic && graphic->raycastTarget() && contains()) walk.hit = const_cast<GameObject*>(&go);
    if (Enabled(parts.mask) && !contains()) return;
  }
  for (const Transform* child : t.children()) Visit(*child, toWorld, walk);
}

}  // namespace

GameObject* RaycastCanvas(const Canvas& canvas, const glm::vec2& screen) {
  // A camera shows nothing outside its viewport.
  if (canvas.viewCamera() && !canvas.pixelRect().Contains(screen)) return nullptr;
  const Transform& root = *canvas.transform();
  Walk walk{canvas.ScreenPointToRay(screen), canvas.viewCamera() == nullptr};
  // Visit applies the root's own local matrix, so the walk must start from its parent's.
  const glm::mat4 parentToWorld = root.parent() ? root.parent()->localToWorldMatrix() : glm::mat4(1.0f);
  Visit(root, parentToWorld, walk);
  return walk.hit;
}

}  // namespace engine
