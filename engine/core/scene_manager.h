#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

struct Scene {
  std::string name;
  bool IsValid() const { return !name.empty(); }
};

// Scenes are builder functions registered by name. A load destroys every object not kept
// with DontDestroyOnLoad and runs the builder.
class SceneManager {
 public:
  static void RegisterScene(std::string name, std::function<void()> builder);
  // Deferred to the end of the frame; when several loads are asked for in one frame, the last wins.
  static void LoadScene(const std::string& name);
  static Scene GetActiveScene();
  static Event<const Scene&>& sceneLoaded();
};

}  // namespace engine
