/*
 * Sizes and places a root canvas over the screen or a camera's view, converts points between world
 * and screen, and lists the graphics in draw order. viewCamera picks between overlay and camera
 * behaviour for all of these except the draw order. Changes to mode, camera or distance refresh at
 * once, and the canvas is registered with CanvasUpdateSystem while enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/camera/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
  renderMode_ = mode;
  Refresh();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  Refresh();
}

void Canvas::SetPlaneDistance(float distance) {
  // Written as a negation so that NaN is rejected too.
  if (!(distance > 0)) throw std::invalid_argument("plane distance must be positive, got " + std::to_string(distance));
  planeDistance_ = distance;
  Refresh();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
  // Only the presence of a canvas above counts; whether it is enabled is not asked.
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

Camera* Canvas::viewCamera() const {
  return renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
}

Rect Canvas::pixelRect() const {
  if (const Camera* camera = viewCamera()) return camera->pixelRect();
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(pixelRect().size()) : 1.0f;
}

glm::vec2 Canvas::WorldToScreenPoint(const glm::vec3& world) const {
  if (const Camera* camera = viewCamera()) return glm::vec2(camera->WorldToScreenPoint(world));
  // An overlay's world units are pixels, so x and y are already the answer and depth is dropped.
  return glm::vec2(world);
}

Ray Canvas::ScreenPointToRay(const glm::vec2& screen) const {
  if (const Camera* camera = viewCamera()) return camera->ScreenPointToRay(screen);
  return Ray({screen, 0.0f}, {0.0f, 0.0f, 1.0f});
}

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const Rect pixels = pixelRect();
  const float scale = scaleFactor();
  // On 1920x1080 pixels with a scale of 1.5 the size is 1280x720, and an overlay's world scale of
  // 1.5 stretches it back over all the pixels.
  const glm::vec2 size = pixels.size() / scale;

  glm::vec3 position(pixels.center(), 0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  float worldScale = scale;
  if (const Camera* camera = viewCamera()) {
    const Transform* view = camera->transform();
    position = view->position() + view->forward() * planeDistance_;
    rotation = view->rotation();
    // The height the camera sees at the plane. With perspective, a distance of 100 and a 60 degree
    // field of view give about 115.5 units, so a canvas 720 high gets a world scale of about 0.16.
    const float viewHeight = camera->orthographic()
                                 ? 2.0f * camera->orthographicSize()
                                 : 2.0f * planeDistance_ * std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    worldScale = size.y > 0 ? viewHeight / size.y : 1.0f;
  }

  rt->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
  // The centred pivot matches the position computed above, which is the middle of the covered
  // area.
  rt->SetPivot(glm::vec2(0.5f));
  rt->SetSizeDelta(size);
  // Written only when they differ, so an unchanged canvas does not touch its whole tree.
  const glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.0f);
  // Divides out the parent's scale: under a parent scaled by 2, a world scale of 1.5 needs a local
  // 0.75.
  const glm::vec3 localScale = glm::vec3(worldScale) / parentScale;
  if (rt->localScale() != localScale) rt->SetLocalScale(localScale);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  if (std::abs(glm::dot(rt->rotation(), rotation)) < 1.0f - 1e-6f) rt->SetRotation(rotation);
  // The tolerance grows with distance from the origin, as float rounding does: around 0.11 for a
  // centre at (960, 540).
  if (glm::any(glm::greaterThan(glm::abs(rt->position() - position), glm::vec3(1e-4f * (1.0f + glm::length(position)))))) {
    rt->SetPosition(position);
  }
}

// Visits a parent before its children and siblings in order, so later entries draw on top. An
// inactive object cuts off its whole subtree, while a disabled graphic is skipped alone. Nested
// canvases do not stop the walk.
std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  auto visit = [&graphics](auto& self, const Transform* t) -> void {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    for (Graphic* graphic : go->GetComponents<Graphic>()) {
      if (graphic->isActiveAndEnabled()) graphics.push_back(graphic);
    }
    for (const Transform* child : t->children()) self(self, child);
  };
  visit(visit, transform());
  return graphics;
}

void Canvas::ForceUpdateCanvases() { Engine::Current().GetSystem<CanvasUpdateSystem>().UpdateAll(); }

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  // Pointer routing comes with the first canvas.
  Engine::Current().GetSystem<EventSystem>();
}

void Canvas::OnEnable() {
  Engine::Current().GetSystem<CanvasUpdateSystem>().Add(this);
  // Places the canvas immediately, without waiting for the update system.
  Refresh();
}

void Canvas::OnDisable() { Engine::Current().GetSystem<CanvasUpdateSystem>().Remove(this); }

}  // namespace engine
