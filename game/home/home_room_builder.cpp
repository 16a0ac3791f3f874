/*
 * Assembles the home room as a tree of box meshes, components and empty anchor objects, following
 * a layout of shelves. BuildHomeRoom is the entry point: it makes the room object, floor and wall,
 * the room controller and the camera controller, then runs one loop that adds each shelf together
 * with its camera anchor. A shelf in turn gets its boards, item spots and box, and the box gets
 * its lid. Positions are local to the parent, so the room object carries what is built under it;
 * the board view's anchor has no parent and stays put.
 */
#include "game/home/home_room_builder.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_registry.h"
#include "engine/rendering/sprite_renderer.h"
#include "game/content/art_names.h"
#include "game/content/gameplay_templates.h"
#include "game/home/box_lid_motion.h"
#include "game/home/home_cam_controller.h"
#include "game/home/home_item.h"
#include "game/home/home_room_controller.h"
#include "game/home/room_box.h"
#include "game/home/room_box_anim_event.h"
#include "game/home/room_shelf.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The room stands far to the right of the board, out of the board view.
constexpr glm::vec3 kRoomOrigin{40.0f, 0.0f, 0.0f};
constexpr float kShelfSpacing = 8;
constexpr int kItemsPerRow = 4;
constexpr float kItemSpacing = 1.1f;
constexpr float kRowHeight = 1.3f;
constexpr float kShelfWidth = 5.0f;
constexpr float kLidSeconds = 0.5f;

std::shared_ptr<engine::Material> Colour(const std::string& name, engine::Color colour) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetColor(colour);
  return material;
}

engine::MeshRenderer* Slab(const char* name, Transform* parent, glm::vec3 at, glm::vec3 size,
                           const std::shared_ptr<engine::Material>& material) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(engine::Mesh::Box(size));
  renderer->SetSharedMaterial(material);
  return renderer;
}

Transform* Point(const char* name, Transform* parent, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  object->transform()->SetLocalEulerAngles(euler);
  return object->transform();
}

// The lid opens on "openLid" and closes on "closeLid"; the box takes taps again when the
// closing has played.
void AddLid(RoomBox& box, Transform* boxTransform) {
  // The board hangs 0.6 in front of the hinge and is 1.2 deep, so the hinge lies along its back
  // edge and turning the hinge swings the lid instead of spinning it about its middle.
  Transform* hinge = Point("Lid", boxTransform, {0.0f, 0.6f, 0.6f});
  Slab("LidBoard", hinge, {0.0f, 0.0f, -0.6f}, {1.6f, 0.08f, 1.2f}, Colour("RoomBoxLid", {0.6f, 0.42f, 0.22f}));
  auto* animator = hinge->gameObject()->AddComponent<engine::Animator>();
  animator->AddState("Closed", {"Closed", kLidSeconds, false, {}});
  animator->AddState("Open", {"Open", kLidSeconds, false, {{0.01f, BoxLidMotion::kOpenEvent}}});
  // The unlock event sits at kLidSeconds, the very end of the clip; both follow the constant, so
  // changing it keeps them together.
  animator->AddState("Close", {"Close", kLidSeconds, false,
                               {{0.01f, BoxLidMotion::kCloseEvent}, {kLidSeconds, RoomBoxAnimEvent::kUnlockEvent}}});
  animator->AddTrigger(RoomBox::kOpenLidTrigger, "Open");
  animator->AddTrigger(RoomBox::kCloseLidTrigger, "Close");
  hinge->gameObject()->AddComponent<BoxLidMotion>();
  hinge->gameObject()->AddComponent<RoomBoxAnimEvent>();
  box.BoxLidTransform = hinge;
  box.animator = animator;
}

RoomBox* AddBox(Transform* shelf) {
  GameObject* object = GameObject::Create("RoomBox", shelf);
  object->SetTag(RoomBox::kTag);
  object->transform()->SetLocalPosition({0.0f, 0.0f, -1.6f});
  // The collider has the size and centre of BoxBody below, so the area that answers a tap is the
  // box as drawn; change both together.
  auto* collider = object->AddComponent<engine::BoxCollider>();
  collider->SetSize({1.6f, 1.2f, 1.2f});
  collider->SetCenter({0.0f, 0.6f, 0.0f});
  auto* box = object->AddComponent<RoomBox>();
  Transform* group = Point("BoxGroup", object->transform(), glm::vec3(0.0f));
  Slab("BoxBody", group, {0.0f, 0.6f, 0.0f}, {1.6f, 1.2f, 1.2f}, Colour("RoomBox", {0.75f, 0.55f, 0.3f}));
  box->BoxGroup = group;
  box->StartTransformForItem = Point("ItemStart", object->transform(), {0.0f, 1.0f, 0.0f});
  // The lid is parented to the box object and not to BoxGroup, so moving or scaling the group
  // leaves the lid where it is.
  AddLid(*box, object->transform());
  box->BoxParticleTemplate = engine::Template(GameplayTemplates::kConfetti);
  // The hint hand hovers over the lid and shows only during the first room visit's box hint.
  GameObject* hand = GameObject::Create("RoomBoxHand", object->transform());
  hand->transform()->SetLocalPosition({0.0f, 2.2f, 0.0f});
  auto* picture = hand->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(engine::SpriteRegistry::Find(ArtNames::kHand));
  hand->SetActive(false);
  box->RoomBoxHand = hand;
  return box;
}

HomeItem* AddSpot(const Item& item, Transform* shelf, int index) {
  // Spots fill rows of four from the bottom up, centred on the shelf. Index 5 gives row 1 and
  // column 1, so x = (1 - 1.5) * 1.1 = -0.55 and y = 1.6 + 1.3 = 2.9, which is 0.2 above that
  // row's board at 2.7.
  const int row = index / kItemsPerRow;
  const int column = index % kItemsPerRow;
  const float x = (static_cast<float>(column) - (kItemsPerRow - 1) / 2.0f) * kItemSpacing;
  Transform* spot = Point("Spot", shelf, {x, 1.6f + kRowHeight * static_cast<float>(row), 0.0f});
  spot->gameObject()->SetName(item.itemName);
  auto* homeItem = spot->gameObject()->AddComponent<HomeItem>();
  // HomeItem keeps a bare pointer, so the Item must outlive the room.
  homeItem->item = &item;
  GameObject* original = engine::Instantiate(item.itemModel, spot);
  GameObject* placeholder = engine::Instantiate(item.itemModel, spot);
  if (original) original->transform()->SetLocalPosition(glm::vec3(0.0f));
  if (placeholder) placeholder->transform()->SetLocalPosition(glm::vec3(0.0f));
  homeItem->OriginalObject = original;
  homeItem->TransparantObject = placeholder;
  return homeItem;
}

RoomShelf* AddShelf(const RoomShelfLayout& layout, Transform* room, int index) {
  GameObject* object = GameObject::Create(layout.shelf->shlefName, room);
  object->transform()->SetLocalPosition({kShelfSpacing * static_cast<float>(index), 0.0f, 3.0f});
  const auto wood = Colour("Shelf", {0.45f, 0.3f, 0.2f});
  // Rounds up: 6 items give (6 + 3) / 4 = 2 rows, 4 give 1, and an empty list gives 0 rows and no
  // boards.
  const int rows = (static_cast<int>(layout.shelfItems.size()) + kItemsPerRow - 1) / kItemsPerRow;
  for (int row = 0; row < rows; ++row) {
    Slab("Board", object->transform(), {0.0f, 1.4f + kRowHeight * static_cast<float>(row), 0.0f}, {kShelfWidth, 0.1f, 1.0f}, wood);
  }
  Slab("Back", object->transform(), {0.0f, 1.4f + kRowHeight * rows / 2.0f, 0.55f}, {kShelfWidth, kRowHeight * rows + 0.4f, 0.1f}, wood);
  for (std::size_t i = 0; i < layout.shelfItems.size(); ++i) AddSpot(*layout.shelfItems[i], object->transform(), static_cast<int>(i));
  AddBox(object->transform());
  auto* shelf = object->AddComponent<RoomShelf>();
  shelf->shelf = layout.shelf.get();
  return shelf;
}

}  // namespace

void BuildHomeRoom(const HomeRoomLayout& layout, engine::Camera& camera, GameObject* gameBoard) {
  GameObject* roomObject = GameObject::Create("HomeRoom");
  roomObject->transform()->SetPosition(kRoomOrigin);
  // The shelves stand at x = 0, 8, 16 and so on, so their middle is 8 * (n - 1) / 2. Three shelves
  // put the floor at x = 8 with a width of 28, reaching 6 past the outer shelf on each side. The
  // layout must hold at least one shelf, because the size is unsigned and 0 - 1 would wrap to a
  // huge number.
  Slab("Floor", roomObject->transform(), {kShelfSpacing * (layout.roomShelves.size() - 1) / 2.0f, -0.05f, 0.0f},
       {kShelfSpacing * layout.roomShelves.size() + 4, 0.1f, 12.0f}, Colour("RoomFloor", {0.8f, 0.75f, 0.65f}));
  Slab("Wall", roomObject->transform(), {kShelfSpacing * (layout.roomShelves.size() - 1) / 2.0f, 4.0f, 4.2f},
       {kShelfSpacing * layout.roomShelves.size() + 4, 8.2f, 0.1f}, Colour("RoomWall", {0.62f, 0.72f, 0.82f}));
  auto* controller = roomObject->AddComponent<HomeRoomController>();
  controller->ShadowMaterial = Colour("ShelfShadow", {0.2f, 0.2f, 0.25f, 0.35f});

  auto* cam = camera.gameObject()->AddComponent<HomeCamController>();
  cam->camera = &camera;
  cam->gameBoard = gameBoard;
  // Copies the camera's pose as it is now, so this must run before anything moves the camera off
  // the board view.
  cam->boardCamPos = Point("BoardCamPos", nullptr, camera.transform()->position(), camera.transform()->eulerAngles());
  cam->cameraParent = Point("CameraParent", roomObject->transform(), glm::vec3(0.0f));
  // Index i means the same shelf in roomShelfList and roomCamPosList, since ChangeShelfIndex
  // passes its shelf index straight to LookRoomCamPos. Adding to one list without the other would
  // send the camera to the wrong shelf.
  for (std::size_t i = 0; i < layout.roomShelves.size(); ++i) {
    RoomShelf* shelf = AddShelf(layout.roomShelves[i], roomObject->transform(), static_cast<int>(i));
    controller->roomShelfList.emplace_back(shelf);
    cam->roomCamPosList.emplace_back(
        Point("ShelfCamPos", roomObject->transform(), {kShelfSpacing * static_cast<float>(i), 3.6f, -7.5f}, {10.0f, 0.0f, 0.0f}));
  }
  const float middle = kShelfSpacing * static_cast<float>(layout.roomShelves.size() - 1) / 2.0f;
  cam->roomOverviewCamPos = Point("RoomOverviewCamPos", roomObject->transform(), {middle, 6.0f, -20.0f}, {12.0f, 0.0f, 0.0f});
}
