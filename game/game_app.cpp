#include "game/game_app.h"

#include "engine/core/engine.h"
#include "framework/core/engine_hooks.h"
#include "game/gameplay/game_scenes.h"

void StartGame(engine::Engine& engine, const std::string& firstScene) {
  Tessarin::InstallEngineHooks(engine);
  RegisterGameScenes();
  engine.LoadFirstScene(firstScene);
}
