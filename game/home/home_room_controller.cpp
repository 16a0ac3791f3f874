/*
 * Tracks which shelf the room view is at and turns that shelf's state into what the panels show.
 * Questions about one shelf go through CurrentShelf, whose null answer stands for the overview, so
 * they have a quiet result without a shelf. A step to a neighbour goes through ChangeShelfIndex,
 * which moves the index and then the camera. A successful upgrade goes through UpgradeShelfBox,
 * which refreshes the home mark, the offer and the box lid in that order.
 */
#include "game/home/home_room_controller.h"

#include <algorithm>

#include "game/home/home_cam_controller.h"
#include "game/home/home_tutorial_hooks.h"
#include "game/home/room_box.h"
#include "game/home/ui_home.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/player/data_manager.h"
#include "game/tools/instance_claim.h"

namespace {
constexpr float kTapHandDrop = 2;

const engine::Camera* CameraOrMain() {
  const HomeCamController* home = HomeCamController::Instance.get();
  return home && home->camera ? home->camera.get() : engine::Camera::main();
}

UIRoom* RoomPanel() { return UIHomeManager::Instance ? UIHomeManager::Instance->UIRoom.get() : nullptr; }
}  // namespace

void HomeRoomController::Awake() { FeskTools::ClaimInstance(Instance, this, gameObject()); }

void HomeRoomController::Start() { ExclamationMarkCheck(); }

RoomShelf* HomeRoomController::CurrentShelf() const {
  if (currentShelfListIndex < 0 || currentShelfListIndex >= static_cast<int>(roomShelfList.size())) return nullptr;
  return roomShelfList[static_cast<std::size_t>(currentShelfListIndex)].get();
}

// Searches the half-open range [from, to), cut to the list. At kNoShelf, -1, the search to the
// right therefore starts at 0 and covers every shelf, while the search to the left is empty and
// answers false.
bool HomeRoomController::AnyUnalignedBetween(int from, int to) const {
  for (int i = std::max(from, 0); i < std::min(to, static_cast<int>(roomShelfList.size())); ++i) {
    const auto& shelf = roomShelfList[static_cast<std::size_t>(i)];
    if (shelf && shelf->DoesHaveUnalignedItem()) return true;
  }
  return false;
}

void HomeRoomController::ExclamationMarkCheck() {
  const bool waiting = AnyUnalignedBetween(0, static_cast<int>(roomShelfList.size()));
  if (UIHomeManager::Instance && UIHomeManager::Instance->UIHome) UIHomeManager::Instance->UIHome->ToggleRoomExclamationMark(waiting);
}

bool HomeRoomController::FindUnalignedItemsToRight() const {
  return AnyUnalignedBetween(currentShelfListIndex + 1, static_cast<int>(roomShelfList.size()));
}

bool HomeRoomController::FindUnalignedItemsToLeft() const { return AnyUnalignedBetween(0, currentShelfListIndex); }

int HomeRoomController::GetMostUnalignedItemShelf() const {
  int best = kNoShelf;
  int most = 0;
  for (std::size_t i = 0; i < roomShelfList.size(); ++i) {
    const int count = roomShelfList[i] ? roomShelfList[i]->UnalignedItemsCount() : 0;
    // Strictly greater keeps the first of equals: counts 2, 3, 3 give index 1.
    if (count > most) {
      most = count;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void HomeRoomController::FirstBoxTapTutorial() {
  const HomeCamController* camera = HomeCamController::Instance.get();
  if (!camera || !camera->isFirstEnter || !DataManager::FirstRoomBoxTutorial()) return;
  RoomShelf* shelf = CurrentShelf();
  if (!shelf || !shelf->DoesHaveUnalignedItem()) {
    DataManager::SetFirstRoomBoxTutorial(false);
    return;
  }
  RoomBox* box = shelf->MyRoomBox.get();
  if (box) box->ActivateTutorialHand();
  if (UIRoom* panel = RoomPanel()) {
    // The lock keeps ChangeCamPos from acting while the hint is up. A call of UpdateUpgradeButtons
    // would free it again, since a shelf with an item to place gets no offer.
    panel->buttonLock = true;
    panel->CloseUpgradeButtons();
  }
  const auto& tapHand = HomeTutorialHooks::Current().worldPosTapHand;
  const engine::Camera* view = CameraOrMain();
  if (box && box->BoxLidTransform && view) {
    tapHand(glm::vec2(view->WorldToScreenPoint(box->BoxLidTransform->position() - glm::vec3(0.0f, kTapHandDrop, 0.0f))));
  }
}

void HomeRoomController::UpdateUpgradeButtons() {
  UIRoom* panel = RoomPanel();
  if (!panel) return;
  panel->CloseUpgradeButtons();
  const RoomShelf* shelf = CurrentShelf();
  if (!shelf || !shelf->HaveUnlockedItem() || shelf->DoesHaveUnalignedItem() || !shelf->HasUpgradePrice()) {
    panel->buttonLock = false;
  } else {
    panel->InitializeUpgradeButtons(shelf->HaveEnoughMoney());
  }
  panel->InitializeRoomInformation();
}

void HomeRoomController::UpgradeShelfBox(bool paid) {
  RoomShelf* shelf = CurrentShelf();
  // Read before the upgrade takes its price, so the counter can run down from the old amount: 500
  // with a price of 120 counts from 500 to 380.
  const float before = DataManager::Currency();
  if (!shelf || !shelf->UpgradeShelfBox(paid)) {
    if (UIRoom* panel = RoomPanel()) panel->buttonLock = false;
    UpdateUpgradeButtons();
    return;
  }
  if (paid && UIHomeManager::Instance) UIHomeManager::Instance->ShowCurrencyCountDown(before, DataManager::Currency());
  ExclamationMarkCheck();
  UpdateUpgradeButtons();
  CheckBoxShelfLid();
}

float HomeRoomController::RoomUpgradeValue() const {
  const RoomShelf* shelf = CurrentShelf();
  return shelf ? shelf->ShelfBoxUpgradeValue() : 0.0f;
}

float HomeRoomController::RoomValue() const {
  const RoomShelf* shelf = CurrentShelf();
  return shelf ? shelf->RoomItemsValue() : 0.0f;
}

int HomeRoomController::RoomBoxUnalignedItemsCount() const {
  const RoomShelf* shelf = CurrentShelf();
  return shelf ? shelf->RoomBoxUnalignedItemCount() : 0;
}

void HomeRoomController::ChangeShelfIndex(bool isRight) {
  UIRoom* panel = RoomPanel();
  const int last = static_cast<int>(roomShelfList.size()) - 1;
  // At the end of the row no slide starts, so the lock is freed here. With an empty list last is
  // -1 and both directions return.
  if (isRight ? currentShelfListIndex >= last : currentShelfListIndex <= 0) {
    if (panel) panel->buttonLock = false;
    return;
  }
  currentShelfListIndex += isRight ? 1 : -1;
  if (panel) {
    // A step opens the way back, and the arrow ahead goes when the end is reached. With three
    // shelves, going from 1 to 2 shows the left arrow and hides the right one.
    panel->ShowArrow(!isRight, true);
    if (currentShelfListIndex == (isRight ? last : 0)) panel->ShowArrow(isRight, false);
  }
  if (HomeCamController::Instance) HomeCamController::Instance->LookRoomCamPos(currentShelfListIndex);
}

void HomeRoomController::CheckBoxShelfLid() {
  if (RoomShelf* shelf = CurrentShelf()) shelf->CheckBoxLid();
}
