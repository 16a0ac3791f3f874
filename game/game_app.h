#pragma once

#include <string>

namespace engine {
class Engine;
}

// Everything an executable does to run the game on an engine: the cross-promotion service and
// the game's framework services, the framework's engine hooks, the game's scenes and content,
// then the first scene.
void StartGame(engine::Engine& engine, const std::string& firstScene);
