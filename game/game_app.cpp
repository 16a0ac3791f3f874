/*
 * Brings the game up on an engine in a fixed order: service types enter the shared reflection
 * registry, then the engine hooks and scene builders go in, and the first scene loads last because
 * it is found among what was registered before it.
 */
#include "game/game_app.h"

#include "crosspromo/crosspromo_types.h"
#include "engine/core/engine.h"
#include "framework/core/engine_hooks.h"
#include "framework/utility/reflection_utility.h"
#include "game/game_scenes.h"
#include "game/services/game_service_types.h"

void StartGame(engine::Engine& engine, const std::string& firstScene) {
  Tessarin::CrossPromo::RegisterCrossPromoTypes(*Tessarin::Utility::ReflectionUtility::registry());
  Halvork::RegisterGameServiceTypes(*Tessarin::Utility::ReflectionUtility::registry());
  Tessarin::InstallEngineHooks(engine);
  RegisterGameScenes();
  engine.LoadFirstScene(firstScene);
}
