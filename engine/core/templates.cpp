/*
 * Passes template registration and building to the current Engine, giving BuildTemplate a callback
 * that parents and places the new object.
 */
#include "engine/core/templates.h"

#include "engine/core/engine.h"

namespace engine {

void Template::Register(std::string name, std::function<GameObject*()> builder) {
  Engine::Current().RegisterTemplate(std::move(name), std::move(builder));
}

bool Template::Exists(const std::string& name) { return Engine::Current().HasTemplate(name); }

GameObject* Instantiate(const Template& original, Transform* parent) {
  return Engine::Current().BuildTemplate(original.name(), [parent](GameObject* go) {
    // False keeps the local pose the builder set, now read relative to the parent.
    if (parent) go->transform()->SetParent(parent, false);
  });
}

GameObject* Instantiate(const Template& original, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
  return Engine::Current().BuildTemplate(original.name(), [&](GameObject* go) {
    if (parent) go->transform()->SetParent(parent, false);
    // The pose comes after parenting because SetPosition converts through the current parent;
    // parenting afterwards would shift the object.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  });
}

}  // namespace engine
