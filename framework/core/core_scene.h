#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace Tessarin {

// The runtime scene "Core": scene objects that belong to the framework rather than to a game
// scene. It lives as long as its engine, so a new engine starts with an empty one. Objects
// moved into it survive scene loads; Core::Deinitialize destroys its root objects.
class CoreScene final : public ::engine::EngineSystem {
 public:
  static constexpr const char* SceneName = "Core";

  // Always "Core".
  std::string name() const { return SceneName; }
  // Moves the object's root into this scene and keeps it across scene loads.
  void MoveGameObjectToScene(::engine::GameObject* object);
  // The live root objects of the scene, in the order they were moved in.
  std::vector<::engine::GameObject*> GetRootGameObjects() const;

 private:
  std::vector<::engine::Ref<::engine::GameObject>> roots_;
};

}  // namespace Tessarin
