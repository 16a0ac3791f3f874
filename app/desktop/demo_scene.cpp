/*
 * Builds a small interactive scene in code: shapes on a table, one of which follows the pointer,
 * and a canvas with a title and a tap counter. BuildDemoScene is registered under the scene's name
 * and works through the helpers: AddShape makes world objects, AddRect makes UI rectangles and
 * AddText puts a label in one. Dragging runs apart from that in DemoDrag::Update, which turns the
 * pointer into a ray, tests it with HitDistance and moves the object over a level plane. The
 * table's top height ties the two together, as the shapes on it are placed and dragged relative to
 * it.
 */
#include "app/desktop/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The table is a box 0.2 high centred at y = 0, so its top is at 0.1; change both together.
constexpr float kTableTop = 0.1f;

// Where a ray meets the bounds, if it does (the slab test).
std::optional<float> HitDistance(const engine::Ray& ray, const engine::Bounds& box) {
  // Starting near at 0 refuses boxes behind the origin and gives distance 0 to a ray that starts
  // inside one.
  float near = 0, far = 1e9f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray almost parallel to this pair of faces would divide by nearly zero; it can only hit if
    // it already runs between them.
    if (std::abs(ray.direction[axis]) < 1e-9f) {
      if (ray.origin[axis] < box.min()[axis] || ray.origin[axis] > box.max()[axis]) return std::nullopt;
      continue;
    }
    float t0 = (box.min()[axis] - ray.origin[axis]) / ray.direction[axis];
    float t1 = (box.max()[axis] - ray.origin[axis]) / ray.direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box where its three intervals overlap: 2 to 5 on one axis and 4 to 7
    // on the next leave 4 to 5, while 2 to 3 and 4 to 7 leave nothing.
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return std::nullopt;
  }
  return near;
}

// Follows the pointer over the table while it is held down on the object.
class DemoDrag : public engine::Behaviour {
 public:
  void Update() override {
    const engine::Camera* camera = engine::Camera::main();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!camera || !renderer) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::pointerPosition());
    // Only the frame of the press can start a drag, so a pointer already held down does not pick
    // the object up by sliding onto it.
    if (engine::Input::pointerDownThisFrame()) dragging_ = HitDistance(ray, renderer->bounds()).has_value();
    if (!engine::Input::pointerHeld()) dragging_ = false;
    if (!dragging_ || std::abs(ray.direction.y) < 1e-6f) return;
    const float height = kTableTop + 0.3f;
    // Solves origin.y + t * direction.y = height. From y = 11 with direction.y = -0.8 and height
    // 0.4, t is -10.6 / -0.8 = 13.25. The check above keeps level rays out of this division.
    const float t = (height - ray.origin.y) / ray.direction.y;
    // A t of zero or less puts the plane behind the ray, and the object stays where it was.
    if (t > 0) transform()->SetPosition(ray.GetPoint(t));
  }

 private:
  bool dragging_ = false;
};

engine::MeshRenderer* AddShape(const std::string& name, const engine::Mesh& mesh, glm::vec3 position,
                               engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform()->SetPosition(position);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(mesh);
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// The same anchor serves as both corners, which pins the rectangle to one point of its parent and
// leaves its size fixed.
engine::RectTransform* AddRect(engine::Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* rect = engine::RectTransform::Ensure(object);
  rect->Place(anchor, anchor, position, size);
  return rect;
}

engine::Text* AddText(engine::Transform* parent, const std::string& name, const std::string& text, int size) {
  auto* rect = AddRect(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Replaces the fixed anchor with the parent's opposite corners and no margin, so the label
  // covers its parent whatever its size.
  rect->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAlignment::MiddleCenter);
  // The label lies over its whole parent, so as a raycast target it would come between the pointer
  // and the button.
  label->SetRaycastTarget(false);
  return label;
}

void BuildDemoScene() {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  camera->AddComponent<engine::Camera>();
  camera->transform()->SetPosition({0.0f, 11.0f, -7.0f});
  camera->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});

  AddShape("Table", engine::Mesh::Box({9.0f, 0.2f, 13.0f}), {0, 0, 0}, {0.55f, 0.4f, 0.3f});
  // Each resting shape's centre is the table top plus half its height: this one is 0.8 high, hence
  // 0.4.
  AddShape("Basket", engine::Mesh::Box({1.6f, 0.8f, 1.2f}), {-2.2f, kTableTop + 0.4f, 3.0f}, {0.85f, 0.35f, 0.3f});
  AddShape("Box", engine::Mesh::Box({1.0f, 1.0f, 1.0f}), {0.0f, kTableTop + 0.5f, 3.5f}, {0.3f, 0.6f, 0.85f});
  AddShape("Jar", engine::Mesh::Cylinder(0.8f, 1.0f), {2.2f, kTableTop + 0.5f, 3.0f}, {0.95f, 0.85f, 0.3f});
  AddShape("Ball", engine::Mesh::Sphere(0.7f), {2.5f, kTableTop + 0.35f, 0.5f}, {0.9f, 0.5f, 0.8f});
  AddShape("Coin", engine::Mesh::Disc(0.5f, 0.06f), {-1.5f, kTableTop + 0.03f, -2.5f}, {0.95f, 0.8f, 0.25f});
  // The bill floats at the height DemoDrag uses for its plane, so it does not jump up or down when
  // a drag begins.
  AddShape("Bill", engine::Mesh::Box({1.2f, 0.04f, 0.6f}), {0.5f, kTableTop + 0.3f, -2.0f}, {0.35f, 0.7f, 0.4f})
      ->gameObject()
      ->AddComponent<DemoDrag>();

  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  engine::RectTransform::Ensure(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::Transform* ui = canvasObject->transform();

  auto* title = AddRect(ui, "Title", {0.5f, 1.0f}, {0, -140}, {1000, 120});
  AddText(title, "Text", "<color=#FFD24A>Demo</color>: drag the bill, tap the button", 44)
      ->SetColor(engine::Color::White());

  auto* buttonRect = AddRect(ui, "Button", {0.5f, 0.0f}, {0, 220}, {460, 150});
  auto* background = buttonRect->gameObject()->AddComponent<engine::Image>();
  background->SetColor({0.25f, 0.55f, 0.95f, 1.0f});
  auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
  engine::Text* label = AddText(buttonRect, "Label", "Taps: 0", 56);
  // The count is on the heap because the handler's captures are read-only inside it, and copies of
  // the handler must share one number.
  auto taps = std::make_shared<int>(0);
  // The button lives as long as the label, its child.
  button->clicked() += [label = engine::Ref<engine::Text>(label), taps] {
    // Increments before printing, so the first tap shows 1.
    if (label) label->SetText("Taps: " + std::to_string(++*taps));
  };
}

}  // namespace

void RegisterDemoScene() { engine::SceneManager::RegisterScene(kDemoSceneName, BuildDemoScene); }
