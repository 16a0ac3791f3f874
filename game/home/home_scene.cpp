/*
 * Builds the room around the scene's camera, with the given object as the board, then the screen
 * layer, which goes up even when no camera is found.
 */
#include "game/home/home_scene.h"

#include "engine/camera/camera.h"
#include "engine/core/lifetime.h"
#include "game/content/game_content.h"
#include "game/home/home_room_builder.h"
#include "game/home/home_screens.h"
#include "game/level/enviroment.h"

void BuildHomeParts(Enviroment& enviroment) {
  const GameContent& content = GameContent::Current();
  if (auto* camera = engine::FindObjectOfType<engine::Camera>(true)) {
    BuildHomeRoom(content.homeRoom(), *camera, enviroment.gameObject());
  }
  HomeScreens::Build(content);
}
