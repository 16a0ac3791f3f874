#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Vexta {

// A part of the SDK: a component on a child object of the SDK's object, seen through the
// interface the SDK uses it by. Reads as none once the component is destroyed.
template <class Interface>
class SdkPart {
 public:
  SdkPart() = default;
  template <class C>
  explicit SdkPart(C* component) : component_(component), part_(component) {}

  // The part through its interface, the same through ->, whether it lives, and its component; null
  // once the component is destroyed.
  Interface* get() const { return component_ ? part_ : nullptr; }
  Interface* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  engine::Component* component() const { return component_.get(); }

 private:
  engine::Ref<engine::Component> component_;
  Interface* part_ = nullptr;
};

// The type of a part the SDK creates: the name of its child object (the type's name) and how
// the component is added. An empty type means the part is not built into the app.
template <class Interface>
struct SdkPartType {
  std::string name;
  std::function<SdkPart<Interface>(engine::GameObject&)> addTo;
  // The version of the vendor plugin behind the part, when it has one.
  std::string pluginVersion;

  // Whether the part is built into the app.
  explicit operator bool() const { return static_cast<bool>(addTo); }

  template <class Component>
  static SdkPartType Of(std::string name, std::string pluginVersion = {}) {
    return {std::move(name),
            [](engine::GameObject& object) { return SdkPart<Interface>(object.AddComponent<Component>()); },
            std::move(pluginVersion)};
  }
};

}  // namespace Vexta
