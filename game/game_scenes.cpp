/*
 * Builds the home and game scenes in code, from the content that registration loads. Registration
 * sets up templates and content and hands the scene manager two builders, which run later, when a
 * scene is loaded. Both builders start from the same shared part: camera, app-wide managers,
 * per-scene managers and the table. The game scene then makes the table solid and adds the money
 * table, the basket row, the levels, the piggy bank and the screens. Objects find each other
 * through the pointers and named templates set here, so what is pointed to in the content must
 * outlive the scene.
 */
#include "game/game_scenes.h"

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/baskets/bucket_manager.h"
#include "game/baskets/bucket_spawner.h"
#include "game/baskets/item_manager.h"
#include "game/baskets/vip_bucket.h"
#include "game/challenge/achievement_manager.h"
#include "game/content/game_content.h"
#include "game/content/gameplay_templates.h"
#include "game/content/model_assets.h"
#include "game/device/camera_width_keeper.h"
#include "game/device/debug_check_manager.h"
#include "game/device/game_manager.h"
#include "game/device/haptic_manager.h"
#include "game/device/notification_manager.h"
#include "game/home/home_scene.h"
#include "game/home/home_screens.h"
#include "game/level/enviroment.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_manager.h"
#include "game/money/border.h"
#include "game/money/money_area.h"
#include "game/money/money_base.h"
#include "game/money/money_manager.h"
#include "game/money/money_organizer.h"
#include "game/money/money_spawner.h"
#include "game/money/object_pooler.h"
#include "game/money/pipe_movement.h"
#include "game/movement/dragger.h"
#include "game/movement/movement_controller.h"
#include "game/piggy_bank/piggy_bank_scene.h"
#include "game/screens/game_screens.h"
#include "game/screens/hud_screens.h"
#include "game/screens/ui_factory.h"
#include "game/services/ad_manager.h"
#include "game/services/rating_manager.h"
#include "game/tools/touch_manager.h"

namespace {


engine::GameObject* Create(const char* name) { return engine::GameObject::Create(name); }

void AddMainCamera() {
  engine::GameObject* object = Create("Main Camera");
  object->SetTag(engine::Camera::kMainCameraTag);
  object->AddComponent<engine::Camera>();
  object->AddComponent<CameraWidthKeeper>();
  // Above the near edge of the table, looking down at it.
  object->transform()->SetPosition({0.0f, 11.0f, -7.0f});
  // The middle of the view meets height 0 at z = -7 + 11 / tan 55°, about 0.7, so the camera aims
  // slightly beyond the table's centre.
  object->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
}

// The managers that live for the whole run; a copy made by a later scene removes itself.
void AddAppManagers(const GameContent& content) {
  Create("GameManager")->AddComponent<GameManager>();
  Create("AdManager")->AddComponent<Halvork::AdManager>();
  Create("RatingManager")->AddComponent<Halvork::RatingManager>();
  Create("NotificationManager")->AddComponent<NotificationManager>();
  Create("AchievementManager")->AddComponent<AchievementManager>()->AchievementLevels = content.achievementLevels();

  engine::GameObject* debug = Create("DebugCheckManager");
  // Far above the order of the price tags' canvas (10), so the debug text draws over the game's
  // own UI.
  debug->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
  engine::GameObject* log = engine::GameObject::Create("DebugText", debug->transform());
  engine::RectTransform* area = engine::RectTransform::Ensure(log);
  // Anchored from corner to corner with no offset, so the text covers the canvas at any screen
  // size.
  area->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* text = log->AddComponent<engine::Text>();
  // The text spans the screen; as a raycast target it would take the taps meant for the buttons
  // beneath it.
  text->SetRaycastTarget(false);
  text->SetColor(engine::Color::Red());
  debug->AddComponent<DebugCheckManager>()->DebugText = text;
}

// These managers are built again with each scene, unlike the app-wide ones above. The inventory is
// handed over by address and stays in the content.
void AddSceneManagers(const GameContent& content) {
  auto* gamePlay = Create("GamePlayManager")->AddComponent<GamePlayManager>();
  gamePlay->Inventory = &content.inventory();
  gamePlay->AdIcon = engine::SpriteRegistry::Find(UiFactory::kAdIcon);
  Create("TouchManager")->AddComponent<FeskTools::TouchManager>();
  Create("HapticManager")->AddComponent<HapticManager>();
}

// Adds a coloured box under `parent`. `position` is local and marks the box's centre, so its top
// lies at position.y + size.y / 2.
engine::Renderer* AddSlab(const char* name, engine::Transform* parent, glm::vec3 position, glm::vec3 size, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::Mesh::Box(size));
  // Each slab gets a material of its own; with a shared one, colouring one slab would recolour the
  // others.
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// Builds the table out of three stacked slabs and returns it, so that the caller can go on to work
// with the slabs.
Enviroment* AddEnviroment(bool isHomeScene, const GameContent& content) {
  engine::GameObject* table = Create("Enviroment");
  auto* enviroment = table->AddComponent<Enviroment>();
  enviroment->isHomeScene = isHomeScene;
  enviroment->levelParent = &content.levelParent();
  // The heights make the slabs touch: the table's top is at 0 + 0.1 = 0.1, the money area spans
  // 0.10 to 0.12 on it, and the box holder spans 0.1 to 0.5. Points placed elsewhere at 0.12 and
  // 0.5 rely on these tops, so moving a slab means moving them too.
  enviroment->tablePlane = AddSlab("Table", table->transform(), {0.0f, 0.0f, 0.0f}, {9.0f, 0.2f, 13.0f}, {0.55f, 0.4f, 0.3f});
  enviroment->moneyArea = AddSlab("MoneyArea", table->transform(), {0.0f, 0.11f, -2.5f}, {7.0f, 0.02f, 4.0f}, {0.2f, 0.45f, 0.25f});
  // Deep enough for the baskets and the items standing behind them.
  enviroment->boxHolder = AddSlab("BoxHolder", table->transform(), {0.0f, 0.3f, 2.9f}, {8.4f, 0.4f, 2.4f}, {0.8f, 0.8f, 0.8f});
  return enviroment;
}

// The part both scenes share. It reads the current content, which must therefore be loaded before
// a scene is built.
Enviroment* BuildScene(bool isHomeScene) {
  const GameContent& content = GameContent::Current();
  AddMainCamera();
  AddAppManagers(content);
  AddSceneManagers(content);
  return AddEnviroment(isHomeScene, content);
}

// Takes a world position, where AddSlab takes a local one, so the parent's own placement does not
// shift the point.
engine::Transform* AddPoint(const char* name, engine::Transform* parent, glm::vec3 at) {
  engine::GameObject* point = engine::GameObject::Create(name, parent);
  point->transform()->SetPosition(at);
  return point->transform();
}

// The slabs of the table are solid in the game scene: pieces lie on them. A thin slab's
// collider reaches down into what it lies on, so a falling piece cannot pass through it.
void MakeSolid(const engine::Renderer* slab) {
  constexpr float kLeastDepth = 0.2f;
  // A null slab, or one drawn by another kind of renderer, has no box size to copy and is left
  // without a collider.
  const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(slab);
  if (!mesh) return;
  glm::vec3 size = mesh->mesh().size;
  // The top face stays where it is drawn and the extra depth goes downwards. For the money area,
  // 0.02 thick, top is 0.01, the height becomes 0.2 and the centre 0.01 - 0.1 = -0.09; with the
  // slab at 0.11 the collider spans -0.08 to 0.12. The table is already 0.2 thick, so its centre
  // stays at 0.
  const float top = size.y / 2;
  size.y = std::max(size.y, kLeastDepth);
  auto* box = slab->gameObject()->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0.0f, top - size.y / 2, 0.0f});
}

// Triggers that throw pieces back onto the table: along the table's edges, and over the parts
// of it that the phone's view (a 1080 x 1920 screen through the main camera above) leaves out
// of sight, its near edge and its sides in front of the baskets. A piece resting out of sight
// could never be picked, and the level would wait for it for ever. The view's sides lean out by
// 10.5 degrees towards the baskets; each of these triggers reaches from 0.3 inside the view to
// beyond the table's edge, so a piece thrown past its inner face is caught as well.
void AddRims() {
  engine::GameObject* rims = Create("Rims");
  struct Rim {
    const char* name;
    glm::vec3 at, size;
    // Degrees about the vertical axis; the four edge rims leave it at 0 and only the two slanted
    // side triggers set it.
    float yaw = 0;
  };
  // Each box stands from height 0 to 1.2. The rims' inner faces lie on the table's edges: RimLeft
  // ends at -4.7 + 0.2 = -4.5, half the table's width of 9, and RimFar begins at 6.7 - 0.2 = 6.5,
  // half its depth of 13. A change to the table's size has to be carried over here.
  const Rim parts[] = {
      {"RimLeft", {-4.7f, 0.6f, 0.0f}, {0.4f, 1.2f, 13.4f}},
      {"RimRight", {4.7f, 0.6f, 0.0f}, {0.4f, 1.2f, 13.4f}},
      {"RimNear", {0.0f, 0.6f, -6.7f}, {9.8f, 1.2f, 0.4f}},
      {"RimFar", {0.0f, 0.6f, 6.7f}, {9.8f, 1.2f, 0.4f}},
      {"ViewLeft", {-4.47f, 0.6f, -2.33f}, {2.0f, 1.2f, 9.0f}, -10.5f},
      {"ViewRight", {4.47f, 0.6f, -2.33f}, {2.0f, 1.2f, 9.0f}, 10.5f},
      {"ViewNear", {0.0f, 0.6f, -6.33f}, {9.8f, 1.2f, 1.15f}},
  };
  for (const Rim& part : parts) {
    engine::GameObject* rim = engine::GameObject::Create(part.name, rims->transform());
    // The layer keeps these unseen boxes from catching the rays that pick pieces.
    rim->SetLayer(MoneyBase::kIgnoreRaycastLayer);
    rim->transform()->SetPosition(part.at);
    rim->transform()->SetEulerAngles({0.0f, part.yaw, 0.0f});
    auto* box = rim->AddComponent<engine::BoxCollider>();
    box->SetSize(part.size);
    // As a trigger the box lets a piece enter instead of stopping it at the face; Border then
    // deals with the piece.
    box->SetIsTrigger(true);
    rim->AddComponent<Border>();
  }
}

// Stack points in a row along the near edge of the money table.
void AddMoneyOrganizer(engine::Transform* table) {
  constexpr int kStacks = 8;
  auto* organizer = Create("MoneyOrganizer")->AddComponent<MoneyOrganizer>();
  for (int i = 0; i < kStacks; ++i) {
    // The row is centred: x runs from -2.8 for the first stack to -2.8 + 0.8 * 7 = 2.8 for the
    // last. The height, 0.14, is just above the money area's top at 0.12. Changing the number of
    // stacks or the spacing means changing the start as well.
    engine::Transform* point = AddPoint("Stack", table, {-2.8f + 0.8f * static_cast<float>(i), 0.14f, -3.6f});
    organizer->moneyPositions.push_back({0.0f, point, 0});
  }
}

// Sets up all that brings money onto the table and moves it there: the area's marks, the pipe and
// spawner, the pools, the dragger with its limits, the rims and the stacks.
void AddMoneyTable() {
  engine::GameObject* table = Create("MoneyTable");
  auto* area = table->AddComponent<MoneyArea>();
  // The corner marks lie on the money area's surface, inside its edges: the slab reaches x ±3.5
  // and z -4.5 to -0.5, and the marks stop at x ±3 and z -4.1 and -0.9, which leaves a margin of
  // 0.5 and 0.4.
  area->moneyAreaLeftDown = AddPoint("LeftDown", table->transform(), {-3.0f, 0.12f, -4.1f});
  area->moneyAreaMiddle = AddPoint("Middle", table->transform(), {0.0f, 0.12f, -2.5f});
  area->moneyAreaRightUp = AddPoint("RightUp", table->transform(), {3.0f, 0.12f, -0.9f});
  area->VipBucketPos = AddPoint("VipBucketPos", table->transform(), {0.0f, 0.6f, -1.2f});
  engine::GameObject* plane = engine::GameObject::Create("VipBucketPlane", table->transform());
  plane->transform()->SetPosition({0.0f, 0.13f, -1.2f});
  // The backdrop's underside is at 0.13 - 0.005 = 0.125, just clear of the money area at 0.12;
  // faces at the same height would flicker.
  AddSlab("Backdrop", plane->transform(), glm::vec3(0.0f), {3.0f, 0.01f, 3.0f}, {0.95f, 0.85f, 0.4f});
  area->VipBucketPlane = plane;

  Create("MoneyManager")->AddComponent<MoneyManager>();

  engine::GameObject* pipe = Create("Pipe");
  pipe->transform()->SetPosition({0.0f, PipeMovement::kUpYPosition, -2.5f});
  // AddSlab creates a MeshRenderer and returns it as its base type, which is what makes this
  // static_cast valid; it must change if AddSlab ever adds another kind. The box mesh is swapped
  // for a cylinder of the same size. With its centre at 2 and a height of 4, the body's lower end
  // sits at the pipe's own origin.
  static_cast<engine::MeshRenderer*>(
      AddSlab("PipeBody", pipe->transform(), {0.0f, 2.0f, 0.0f}, {0.9f, 4.0f, 0.9f}, {0.55f, 0.57f, 0.6f}))
      ->SetMesh(engine::Mesh::Cylinder(0.9f, 4.0f));
  auto* movement = pipe->AddComponent<PipeMovement>();
  movement->startMoneySpawnPos = engine::GameObject::Create("Outlet", pipe->transform());
  // Just below the pipe's lower end, so money appears outside the body; as a child, the outlet
  // follows the pipe when it moves.
  movement->startMoneySpawnPos->transform()->SetLocalPosition({0.0f, -0.3f, 0.0f});
  Create("MoneySpawner")->AddComponent<MoneySpawner>();

  auto* pool = Create("ObjectPooler")->AddComponent<ObjectPooler>();
  // Both lists are filled whichever money a level uses; the argument picks the crypto set.
  pool->itemsToPool = GameplayTemplates::MoneyPool(false);
  pool->itemsToPoolCrypto = GameplayTemplates::MoneyPool(true);

  engine::GameObject* drag = Create("Dragger");
  auto* dragger = drag->AddComponent<Dragger>();
  // The limits take their height from the component, so the Dragger has to be added first. They
  // keep x within ±3.8, inside the table's ±4.5, and let z reach 3.2, over the box holder, which
  // spans 1.7 to 4.1.
  dragger->downLeft = AddPoint("DownLeft", drag->transform(), {-3.8f, dragger->dragYOffset, -4.6f});
  dragger->upRight = AddPoint("UpRight", drag->transform(), {3.8f, dragger->dragYOffset, 3.2f});
  Create("MovementController")->AddComponent<MovementController>();
  AddRims();
  AddMoneyOrganizer(table->transform());
}

// Sets up the canvas for the price tags, the basket and item managers and the spawner. The canvas
// is created under the templates' own name for it, so the two must stay the same.
void AddBasketRow() {
  engine::GameObject* tags = Create(GameplayTemplates::kPriceTags);
  tags->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  // Tags are laid out for a 1080 x 1920 phone and scale with the screen as the baskets do
  // under a camera that keeps its width (see CameraWidthKeeper).
  tags->AddComponent<engine::CanvasScaler>()->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
  Create("BucketManager")->AddComponent<BucketManager>();
  Create("ItemManager")->AddComponent<ItemManager>()->VipBucketTemplate = engine::Template(VipBucket::kTemplate);
  engine::GameObject* row = Create("BasketRow");
  // At the height of the box holder's top, 0.3 + 0.2 = 0.5, so the baskets stand on it.
  row->transform()->SetPosition({0.0f, 0.5f, 2.4f});
  auto* spawner = Create("BucketSpawner")->AddComponent<BucketSpawner>();
  // Templates are looked up by name and must have been registered before the scene is built.
  spawner->bucketTemplate = engine::Template(GameplayTemplates::kBasket);
  spawner->bucketParent = row->transform();
}

}  // namespace

void BuildHomeScene() { BuildHomeParts(*BuildScene(true)); }

// Extends the shared scene with everything a level is played with.
void BuildGameScene() {
  Enviroment* enviroment = BuildScene(false);
  // The shared build gives the slabs a mesh but no collider, so without this step pieces would
  // have nothing to lie on.
  for (const auto& slab : {enviroment->tablePlane, enviroment->moneyArea, enviroment->boxHolder}) MakeSolid(slab.get());
  AddMoneyTable();
  AddBasketRow();
  const GameContent& content = GameContent::Current();
  auto* levels = Create("LevelManager")->AddComponent<LevelManager>();
  levels->levelParent = &content.levelParent();
  levels->Levels = content.levelParent().Levels();
  levels->GiftBoxes = content.levelParent().GiftBoxList();
  // The skins stay owned by the level parent; the piggy bank receives plain pointers to them.
  std::vector<const AnimalBank*> skins;
  for (const auto& skin : content.levelParent().AllAnimalBanks) skins.push_back(skin.get());
  PiggyBankScene::AddPiggyBank(skins);
  BuildGameScreens();
}

// Templates come before the content, which refers to them by name. The builders are registered
// last, so if loading throws, neither scene has been registered by this call.
void RegisterGameScenes() {
  ModelAssets::Register();
  GameplayTemplates::Register();
  PiggyBankScene::RegisterVipBoxTemplate();
  HomeScreens::RegisterTemplates();
  RegisterHudTemplates();
  GameContent::Current().Load();
  engine::SceneManager::RegisterScene(GamePlayManager::kHomeScene, BuildHomeScene);
  engine::SceneManager::RegisterScene(GamePlayManager::kGameScene, BuildGameScene);
}
