/*
 * Chooses a level when the component starts and puts its skin's materials on the renderers that
 * are set. In the game scene that is LevelManager's active level, so it has to be chosen before
 * Start runs here; at home it is worked out from stored progress.
 */
#include "game/level/enviroment.h"

#include "game/level/level_manager.h"
#include "game/player/data_manager.h"

void Enviroment::Start() { InitializeEnviromentMaterials(); }

const Level* Enviroment::CheckGiftBoxLevel() const {
  if (!levelParent) return nullptr;
  const auto box = LevelManager::FindPendingGiftBox(levelParent->GiftBoxList());
  return box ? box->level : nullptr;
}

const Level* Enviroment::NextLevel() const {
  if (!isHomeScene) return LevelManager::Instance ? LevelManager::Instance->ActiveLevel() : nullptr;
  if (!levelParent) return nullptr;
  // A pending gift-box level goes first; only without one does the stored level counter pick from
  // the list.
  if (const Level* giftBoxLevel = CheckGiftBoxLevel()) return giftBoxLevel;
  const auto levels = levelParent->Levels();
  return levels[static_cast<std::size_t>(LevelManager::LevelIndexFor(DataManager::CurrentLevel(), static_cast<int>(levels.size())))];
}

void Enviroment::InitializeEnviromentMaterials() {
  const Level* level = NextLevel();
  // A level without a look of its own keeps the table as the scene made it.
  const Skin* skin = level ? level->enviromentMaterials.get() : nullptr;
  if (!skin) return;
  if (tablePlane) tablePlane->SetSharedMaterial(skin->tableMat);
  if (moneyArea) moneyArea->SetSharedMaterial(skin->moneyAreaMat);
  if (boxHolder) boxHolder->SetSharedMaterials(skin->boxHolderMats);
}
