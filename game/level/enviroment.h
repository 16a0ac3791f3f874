#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/renderer.h"
#include "game/level/level.h"
#include "game/level/level_parent.h"

// Dresses the table with the materials of the level being played (game scene) or of the level
// that would be played next (home scene).
class Enviroment : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> tablePlane;
  engine::Ref<engine::Renderer> moneyArea;
  engine::Ref<engine::Renderer> boxHolder;
  bool isHomeScene = false;
  // The home scene's root asset, whose levels and gift boxes give the next level.
  const LevelParent* levelParent = nullptr;

  // Dresses the table, the money area and the baskets in the look of the level in play (or the next
  // one at home); a level without a look leaves the scene's own.
  void InitializeEnviromentMaterials();
  // The pending level of the first unlocked gift box that is not done, if any.
  const Level* CheckGiftBoxLevel() const;

  void Start() override;

 private:
  const Level* NextLevel() const;
};
