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
  Template() = default;
  explicit Template(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  friend bool operator==(const Template&, const Template&) = default;

  static void Register(std::string name, std::function<GameObject*()> builder);
  static bool Exists(const std::string& name);

 private:
  std::string name_;
};

// Builds a template's object; its components wake when it is complete and placed. An
// unknown template logs an error and gives null.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
// Places the new object at a world pose.
GameObject* Instantiate(const Template& original, Transform* parent, const glm::vec3& position,
                        const glm::quat& rotation);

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
