#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace engine {

// A scene by name; invalid (empty) before the first scene loads.
struct Scene {
  std::string name;
  bool IsValid() const { return !name.empty(); }
};

// Scenes are builder functions registered by name. A load destroys every object not kept
// with DontDestroyOnLoad and runs the builder.
class SceneManager {
 public:
  // Adds or replaces a scene's builder in the current engine (throws std::logic_error when
  // none runs, as do the calls below).
  static void RegisterScene(std::string name, std::function<void()> builder);
  // Deferred to the end of the frame; when several loads are asked for in one frame, the last
  // wins. An unregistered name logs an error then and the scene stays.
  static void LoadScene(const std::string& name);
  // The last scene loaded.
  static Scene GetActiveScene();
  // Raised after each load's builder ran and its objects woke, before their Start; cleared
  // when the engine ends.
  static Event<const Scene&>& sceneLoaded();
};

}  // namespace engine
