/*
 * Builds the home and game scenes from the loaded content. Registration prepares the placeholder
 * assets and content and names one builder for each scene; the scene manager runs them on load.
 * Both scenes get the same camera, managers and table, told apart by a flag, and the game scene
 * adds the level manager. The managers keep pointers into the content, which has to outlive them.
 */
#include "game/gameplay/game_scenes.h"

#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/gameplay/achievement_manager.h"
#include "game/gameplay/debug_check_manager.h"
#include "game/gameplay/enviroment.h"
#include "game/gameplay/game_content.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/haptic_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/notification_manager.h"
#include "game/gameplay/placeholder_assets.h"
#include "game/tools/touch_manager.h"

namespace {

constexpr const char* kAdIcon = "Sprites/UI/AdIcon";

engine::GameObject* Create(const char* name) { return engine::GameObject::Create(name); }

void AddMainCamera() {
  engine::GameObject* object = Create("Main Camera");
  object->SetTag(engine::Camera::kMainCameraTag);
  object->AddComponent<engine::Camera>();
  // Above the near edge of the table, looking down at it.
  object->transform()->SetPosition({0.0f, 11.0f, -7.0f});
  // Tilted 55 degrees down from a height of 11, the view's centre line reaches height 0 about 7.7
  // further along z, at roughly 0.7.
  object->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
}

// The managers that live for the whole run; a copy made by a later scene removes itself.
void AddAppManagers(const GameContent& content) {
  Create("GameManager")->AddComponent<GameManager>();
  Create("NotificationManager")->AddComponent<NotificationManager>();
  Create("AchievementManager")->AddComponent<AchievementManager>()->AchievementLevels = content.achievementLevels();

  engine::GameObject* debug = Create("DebugCheckManager");
  // A high order, so the log is drawn over canvases with a lower one.
  debug->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
  engine::GameObject* log = engine::GameObject::Create("DebugText", debug->transform());
  engine::RectTransform* area = engine::RectTransform::Ensure(log);
  area->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* text = log->AddComponent<engine::Text>();
  // The log covers the whole canvas and must let taps through to what lies below it.
  text->SetRaycastTarget(false);
  text->SetColor(engine::Color::Red());
  debug->AddComponent<DebugCheckManager>()->DebugText = text;
}

void AddSceneManagers(const GameContent& content) {
  auto* gamePlay = Create("GamePlayManager")->AddComponent<GamePlayManager>();
  gamePlay->Inventory = &content.inventory();
  // The lookup is by name, so the sprite has to be registered before the scene is built.
  gamePlay->AdIcon = engine::SpriteRegistry::Find(kAdIcon);
  Create("TouchManager")->AddComponent<FeskTools::TouchManager>();
  Create("HapticManager")->AddComponent<HapticManager>();
}

// `position` is relative to `parent` and `size` is the full extent of the box, not half of it.
engine::Renderer* AddSlab(const char* name, engine::Transform* parent, glm::vec3 position, glm::vec3 size, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::Mesh::Box(size));
  // A new material for each slab keeps one slab's colour from changing another's.
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// The flag tells the component which scene it stands in; the slabs are the same in both.
void AddEnviroment(bool isHomeScene, const GameContent& content) {
  engine::GameObject* table = Create("Enviroment");
  auto* enviroment = table->AddComponent<Enviroment>();
  enviroment->isHomeScene = isHomeScene;
  enviroment->levelParent = &content.levelParent();
  // Heights are chosen so that the slabs rest on each other: the table's top is at 0.1, the money
  // area's underside at 0.11 - 0.01 = 0.1 and the box holder's at 0.3 - 0.2 = 0.1. A thicker table
  // would swallow the thin money area.
  enviroment->tablePlane = AddSlab("Table", table->transform(), {0.0f, 0.0f, 0.0f}, {9.0f, 0.2f, 13.0f}, {0.55f, 0.4f, 0.3f});
  enviroment->moneyArea = AddSlab("MoneyArea", table->transform(), {0.0f, 0.11f, -2.5f}, {7.0f, 0.02f, 4.0f}, {0.2f, 0.45f, 0.25f});
  enviroment->boxHolder = AddSlab("BoxHolder", table->transform(), {0.0f, 0.3f, 2.5f}, {8.0f, 0.4f, 1.5f}, {0.8f, 0.8f, 0.8f});
}

// Reads the current content, so loading must have finished before either scene is built.
void BuildScene(bool isHomeScene) {
  const GameContent& content = GameContent::Current();
  AddMainCamera();
  AddAppManagers(content);
  AddSceneManagers(content);
  AddEnviroment(isHomeScene, content);
}

}  // namespace

void BuildHomeScene() { BuildScene(true); }

// The level manager comes after the shared part and receives the levels and gift boxes from the
// same level parent that the table points to.
void BuildGameScene() {
  BuildScene(false);
  const GameContent& content = GameContent::Current();
  auto* levels = Create("LevelManager")->AddComponent<LevelManager>();
  levels->levelParent = &content.levelParent();
  levels->Levels = content.levelParent().Levels();
  levels->GiftBoxes = content.levelParent().GiftBoxList();
}

// The assets are registered before the content that can refer to them. A failure in either step
// throws before a scene is registered here.
void RegisterGameScenes() {
  PlaceholderAssets::Register();
  GameContent::Current().Load();
  engine::SceneManager::RegisterScene(GamePlayManager::kHomeScene, BuildHomeScene);
  engine::SceneManager::RegisterScene(GamePlayManager::kGameScene, BuildGameScene);
}
