/*
 * Moves the home scene's camera between the board and the room, and from shelf to shelf inside the
 * room. Changing between board and room jumps the camera and switches the matching UI; going to a
 * shelf slides it and refreshes the shelf's controls on arrival. Touches come from the touch
 * manager: a tap can open a room box, and a swipe asks the room panel to go left or right. Two
 * flags gate the swipes, one for being in the room and one allowing a single step per touch.
 */
#include "game/home/home_cam_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "game/home/home_room_controller.h"
#include "game/home/home_tutorial_hooks.h"
#include "game/home/room_box.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/level/game_state.h"
#include "game/player/data_manager.h"
#include "game/services/rating_manager.h"
#include "game/tools/instance_claim.h"
#include "game/tools/touch_manager.h"

namespace {
UIRoom* RoomPanel() { return UIHomeManager::Instance ? UIHomeManager::Instance->UIRoom.get() : nullptr; }
HomeRoomController* Room() { return HomeRoomController::Instance.get(); }
}  // namespace

void HomeCamController::Awake() { FeskTools::ClaimInstance(Instance, this, this); }

// Uses the camera set from outside, else one on this object, else the main camera.
void HomeCamController::Start() {
  if (!camera) camera = GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main();
  if (FeskTools::TouchManager* touches = FeskTools::TouchManager::Instance.get()) {
    began_ = touches->onTouchBegan.Subscribe([this](const FeskTools::TouchInput& touch) { OnTouchBegan(touch); });
    moved_ = touches->onTouchMoved.Subscribe([this](const FeskTools::TouchInput& touch) { OnTouchMoved(touch); });
    // Lifting the finger allows the next swipe. This happens on the board as well, where the check
    // for the active room still holds swipes back.
    ended_ = touches->onTouchEnded.Subscribe([this](const FeskTools::TouchInput&) { canSlide = true; });
  }
  // Sends the player to the room once, when the first room level is reached: the stored flag is
  // cleared at once, so a restart does not repeat it.
  if (WonLevelCount() == kFirstRoomLevel && DataManager::GoRoomAfter3Level()) {
    DataManager::SetGoRoomAfter3Level(false);
    DataManager::SetFirstRoomBoxTutorial(true);
    isFirstEnter = true;
    ChangeCamPos(true);
  }
}

void HomeCamController::ChangeCamPos(bool isRoom) {
  const UIRoom* panel = RoomPanel();
  // The panel's lock is cleared when a slide arrives; until then a change of view is ignored.
  if (panel && panel->buttonLock) return;
  isRoom ? EnterRoom() : EnterBoard();
}

// An index outside the list gives the overview position: with 4 shelf anchors, 3 is the last
// shelf, while -1 and 4 both mean the overview.
engine::Transform* HomeCamController::Anchor(int shelfIndex) const {
  if (shelfIndex < 0 || shelfIndex >= static_cast<int>(roomCamPosList.size())) return roomOverviewCamPos.get();
  return roomCamPosList[static_cast<std::size_t>(shelfIndex)].get();
}

void HomeCamController::EnterRoom() {
  HomeRoomController* room = Room();
  UIRoom* panel = RoomPanel();
  const int most = room ? room->GetMostUnalignedItemShelf() : HomeRoomController::kNoShelf;
  // The first visit goes to the first shelf, where the box tutorial takes place, whatever shelf
  // needs work most.
  Snap(Anchor(isFirstEnter ? 0 : most), kRoomFieldOfView);
  if (gameBoard) gameBoard->SetActive(false);
  buttonLock = false;
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeRoomUI();
  isRoomActive = true;
  canSlide = true;
  if (room) {
    // Without a shelf to go to the camera looks over the whole room and the shelf is the first.
    room->currentShelfListIndex = isFirstEnter || most == HomeRoomController::kNoShelf ? 0 : most;
    if (panel) {
      // The size is cast before 1 is taken off, so an empty list gives -1 and no forward arrow
      // instead of a huge unsigned number. With 3 shelves, index 0 shows just the forward arrow, 1
      // shows both and 2 just the back one.
      const int last = static_cast<int>(room->roomShelfList.size()) - 1;
      panel->ShowArrow(false, room->currentShelfListIndex > 0);
      panel->ShowArrow(true, room->currentShelfListIndex < last);
    }
  }
  if (isFirstEnter) {
    DataManager::SetGoRoomAfter3Level(false);
    if (room) room->FirstBoxTapTutorial();
    isFirstEnter = false;
    if (room) room->UpdateUpgradeButtons();
    // On the first visit the upgrade buttons are refreshed and then closed, so they do not compete
    // with the tutorial.
    if (panel) panel->CloseUpgradeButtons();
  } else {
    if (room) room->UpdateUpgradeButtons();
    if (panel) panel->ScaleLeftRightButtons();
  }
  if (room) room->CheckBoxShelfLid();
}

void HomeCamController::EnterBoard() {
  // The player cannot leave the room until the first box tutorial is done.
  if (DataManager::FirstRoomBoxTutorial()) return;
  if (WonLevelCount() == kFirstRoomLevel && DataManager::FirstRateMe()) {
    // Cleared before asking, so the rating request is made at most once from here.
    DataManager::SetFirstRateMe(false);
    if (Halvork::RatingManager::Instance) Halvork::RatingManager::Instance->Review();
  }
  canSlide = false;
  if (UIRoom* panel = RoomPanel()) panel->CloseUpgradeButtons();
  Snap(boardCamPos.get(), kBoardFieldOfView);
  if (gameBoard) gameBoard->SetActive(true);
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeHomeUI();
  isRoomActive = false;
}

void HomeCamController::Snap(engine::Transform* anchor, float fieldOfView) {
  if (!camera) return;
  engine::Transform* view = camera->transform();
  // A slide still running would go on pulling the camera away from its new place.
  engine::Tweens::Kill(view);
  // Taking the anchor as parent without keeping the world pose, then zeroing the local one, puts
  // the camera exactly on the anchor. The quaternion is the identity, w first.
  view->SetParent(anchor, false);
  view->SetLocalPosition(glm::vec3(0.0f));
  view->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  camera->SetFieldOfView(fieldOfView);
}

// Slides the camera to a shelf. Once the box tutorial has started, the camera stays where it is.
void HomeCamController::LookRoomCamPos(int shelfIndex) {
  if (DataManager::FirstRoomBoxTutorial() && HomeTutorialHooks::Current().roomBoxTutorialStarted()) {
    return;
  }
  engine::Transform* anchor = Anchor(shelfIndex);
  if (!camera || !anchor) return;
  engine::Transform* view = camera->transform();
  engine::Tweens::Kill(view);
  if (cameraParent) {
    cameraParent->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    view->SetParent(cameraParent.get(), true);
  }
  // Keeps the world pose, so nothing jumps here; the offset from the anchor becomes the local
  // pose, and tweening that to zero is the slide.
  view->SetParent(anchor, true);
  engine::Tweens::Move(view, glm::vec3(0.0f), kSlideSeconds, engine::Space::Self).WithEase(engine::Ease::Linear);
  // The controller may be destroyed before the slide ends, so the callback checks a reference
  // instead of using a bare `this`.
  const engine::Ref<HomeCamController> self(this);
  engine::Tweens::Rotate(view, glm::vec3(0.0f), kSlideSeconds, engine::Space::Self)
      .WithEase(engine::Ease::Linear)
      .WhenCompleted([self] {
        // Attached to one of two tweens of equal length, so arrival is handled once for each
        // slide.
        if (self) self->ShelfReached();
      });
}

// Frees the panel for the next step and refreshes what depends on the shelf in view.
void HomeCamController::ShelfReached() {
  if (UIRoom* panel = RoomPanel()) {
    panel->buttonLock = false;
    panel->ScaleLeftRightButtons();
  }
  if (HomeRoomController* room = Room()) {
    room->UpdateUpgradeButtons();
    room->CheckBoxShelfLid();
  }
}

void HomeCamController::OnTouchBegan(const FeskTools::TouchInput& touch) {
  if (!camera) return;
  const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(touch.ScreenPosition));
  if (!hit || !hit->collider) return;
  engine::GameObject* object = hit->collider->gameObject();
  if (!object->CompareTag(RoomBox::kTag)) return;
  // The tag sits on the object with the collider, while the box component may be on one of its
  // parents.
  if (auto* box = object->GetComponentInParent<RoomBox>(true)) box->OnTapRoomBox();
}

void HomeCamController::OnTouchMoved(const FeskTools::TouchInput& touch) {
  HomeTutorialHooks& tutorial = HomeTutorialHooks::Current();
  // Done before the slide checks, so a movement completes the first scratch even when it cannot
  // move the camera.
  if (tutorial.firstScratchStarted()) tutorial.completeFirstScratch();
  if (!canSlide || !isRoomActive) return;
  if (glm::length(touch.DeltaScreenPosition) <= kSwipeThreshold) return;
  // Blocks further steps until the finger lifts; otherwise one long swipe would pass several
  // shelves.
  canSlide = false;
  UIRoom* panel = RoomPanel();
  if (!panel) return;
  // The room follows the finger: a swipe to the right brings in the shelf on the left.
  touch.DeltaScreenPosition.x > 0 ? panel->GoLeft() : panel->GoRight();
}
