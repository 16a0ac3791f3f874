#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

// A reference to a registered template (a builder function that makes an object).
class Template {
 public:
  // A reference by name; empty (false) by default. Whether the name is registered is only
  // learnt when it is instantiated or asked with Exists.
  Template() = default;
  explicit Template(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  friend bool operator==(const Template&, const Template&) = default;

  // Adds or replaces a builder in the current engine; both throw std::logic_error when no
  // engine runs.
  static void Register(std::string name, std::function<GameObject*()> builder);
  static bool Exists(const std::string& name);

 private:
  std::string name_;
};

// Builds a template's object under `parent` (keeping the builder's local pose) or as a root;
// its components wake when it is complete and placed. An unknown template logs an error and
// gives null.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// Places the new object at a world pose.
GameObject* Instantiate(const Template& original, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation);

// The same, giving the new object's first T component; null when it has none or nothing was
// built.
template <class T>
T* Instantiate(const Template& original, Transform* parent = nullptr) {
  GameObject* go = Instantiate(original, parent);
  return go ? go->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const Template& original, Transform* parent, const glm::vec3& position, const glm::quat& rotation) {
  GameObject* go = Instantiate(original, parent, position, rotation);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace engine
