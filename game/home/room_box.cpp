/*
 * A tap on the box takes one waiting item from its shelf, marks it aligned and flies its model to
 * its spot. OnTapRoomBox drives this: it takes buttonLock, updates the count and the tutorial,
 * then calls AlignItemToShelf, which starts the flight and, through ScaleBoxGroup, the punch whose
 * end frees the lock. The shelf supplies the items and decides through CheckBoxLid whether the lid
 * is open. Flights, scaling and the hand's pulse run as tweens, so the methods return before the
 * motion ends.
 */
#include "game/home/room_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/tween/tweens.h"
#include "game/device/haptic_manager.h"
#include "game/home/home_item.h"
#include "game/home/home_room_controller.h"
#include "game/home/home_tutorial_hooks.h"
#include "game/home/room_shelf.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/level/level_hooks.h"
#include "game/player/data_manager.h"

namespace {
constexpr float kHandDelay = 1.5f;
constexpr float kHandPulseScale = 1.25f;
constexpr float kHandPulseSeconds = 0.5f;
constexpr float kBurstDrop = 1.5f;
constexpr float kBurstScale = 8.0f;
constexpr float kBurstLifetime = 2.0f;
constexpr float kFlyingStartScale = 1.0f / 7.0f;
constexpr float kRegrowSeconds = 0.8f;
constexpr float kPunchSeconds = 0.5f;
const glm::vec3 kPunch{0.15f};

UIRoom* RoomPanel() { return UIHomeManager::Instance ? UIHomeManager::Instance->UIRoom.get() : nullptr; }
}  // namespace

void RoomBox::Awake() {
  myRoomShelf = GetComponentInParent<RoomShelf>(true);
  animator = GetComponentInChildren<engine::Animator>(true);
}

void RoomBox::OpenBoxLid() {
  // The flag lets the trigger fire once per change, so CheckBoxLid can ask for the same state
  // again and again.
  if (isLidOpened) return;
  isLidOpened = true;
  if (animator) animator->FireTrigger(kOpenLidTrigger);
}

void RoomBox::CloseBoxLid() {
  if (!isLidOpened) return;
  buttonLock = true;
  isLidOpened = false;
  if (animator) animator->FireTrigger(kCloseLidTrigger);
}

void RoomBox::ActivateTutorialHand() {
  if (RoomBoxHand) StartCoroutine(ShowHandLater());
}

engine::Coroutine RoomBox::ShowHandLater() {
  co_await engine::WaitForSeconds(kHandDelay);
  // The hand is fetched after the wait, because it may have gone during the delay.
  engine::GameObject* hand = RoomBoxHand.get();
  if (!hand) co_return;
  hand->SetActive(true);
  if (const engine::Camera* camera = engine::Camera::main()) {
    // Looking along the camera's forward direction keeps the hand parallel to the view, wherever
    // it stands on the screen.
    hand->transform()->LookAt(hand->transform()->position() + camera->transform()->forward());
  }
  const glm::vec3 scale = hand->transform()->localScale();
  // Endless yoyo between the current scale and 1.25 times it: a scale of 2 swings between 2 and
  // 2.5 until HideTutorialHand kills the tween.
  engine::Tweens::Scale(hand->transform(), scale * kHandPulseScale, kHandPulseSeconds)
      .WithEase(engine::Ease::OutCubic)
      .WithLoops(-1, engine::LoopMode::Yoyo);
}

void RoomBox::HideTutorialHand() {
  // Stops a ShowHandLater still waiting out its delay; otherwise the hand would appear after it
  // was hidden.
  StopAllCoroutines();
  if (!RoomBoxHand) return;
  engine::Tweens::Kill(RoomBoxHand->transform());
  RoomBoxHand->SetActive(false);
}

void RoomBox::OnTapRoomBox() {
  RoomShelf* shelf = myRoomShelf.get();
  // The shelf must have an item and the box a tap left. The first check also guarantees that
  // GetUnalignedItem below returns an item, as nothing is marked aligned in between.
  if (buttonLock || !shelf || !shelf->DoesHaveUnalignedItem() || UnalignedItemCount <= 0) return;
  buttonLock = true;
  --UnalignedItemCount;
  UIRoom* panel = RoomPanel();
  if (panel) panel->InitializeUnAlignedItemsCount();
  // The tutorial ends with the tap that takes the last item. While its flag is set, UIRoom refuses
  // to change shelves, so it is cleared before the arrows start to invite a tap.
  if (DataManager::FirstRoomBoxTutorial() && UnalignedItemCount == 0) {
    HomeTutorialHooks::Current().completeTutorial();
    HideTutorialHand();
    DataManager::SetFirstRoomBoxTutorial(false);
    if (panel) panel->ScaleLeftRightButtons();
  }
  Burst();
  HomeItem* item = shelf->GetUnalignedItem();
  // Marked before the flight, not on landing: the lid check below and the next tap must no longer
  // find this item.
  item->item->SetIsAligned(true);
  AlignItemToShelf(*item);
  if (HomeRoomController::Instance) HomeRoomController::Instance->ExclamationMarkCheck();
  shelf->CheckBoxLid();
  HapticManager::Play(HapticType::MediumImpact);
}

void RoomBox::Burst() {
  if (!BoxParticleTemplate || !BoxLidTransform) return;
  const glm::vec3 at = BoxLidTransform->position() - glm::vec3(0.0f, kBurstDrop, 0.0f);
  engine::GameObject* burst = engine::Instantiate(BoxParticleTemplate, transform(), at, glm::quat(1, 0, 0, 0));
  if (!burst) return;
  burst->transform()->SetLocalScale(glm::vec3(kBurstScale));
  engine::Destroy(burst, kBurstLifetime);
}

void RoomBox::AlignItemToShelf(HomeItem& homeItem) {
  engine::GameObject* model = homeItem.OriginalObject.get();
  if (!model) return;
  engine::Transform* real = model->transform();
  if (StartTransformForItem) real->SetPosition(StartTransformForItem->position());
  model->SetActive(true);
  // The carrier moves along the path while the model grows inside it, so the two tweens work on
  // different transforms.
  engine::GameObject* carrier = engine::GameObject::Create(kCarrierName, real->parent());
  carrier->transform()->SetPosition(real->position());
  real->SetParent(carrier->transform(), true);
  // Read after the move to the carrier, since a local scale is relative to the parent; the regrow
  // tween returns to this value.
  const glm::vec3 fullScale = real->localScale();
  real->SetLocalScale(glm::vec3(kFlyingStartScale));

  ScaleBoxGroup();

  const glm::vec3 p = carrier->transform()->position();
  // Without a TransparantObject the target is the start point, and the item rises and falls back
  // in place.
  const glm::vec3 e = homeItem.TransparantObject ? homeItem.TransparantObject->transform()->position() : p;
  const float dx = e.x - p.x;
  const float dz = e.z - p.z;
  // The arc's height follows the height difference, held between 2 and 5: a difference of 0.5
  // counts as 2, one of 9 as 5.
  const float h = std::clamp(std::fabs(e.y - p.y), 2.0f, 5.0f);
  // For dx = 6, dz = 8 and h = 3 the apex is p + (1, 9, 1). The first leg's middle point is then p
  // + (-2, 6, -2), which pulls the start of the flight away from the target.
  const glm::vec3 apex = p + glm::vec3(dx / 6, 3 * h, dz / 8);
  std::vector<engine::BezierLeg> legs{
      {p, p + glm::vec3(-dx / 3, 2 * h, -dz / 4), apex},
      {p + glm::vec3(2 * dx / 3, 4 * h, dz / 2), e + glm::vec3(0.0f, 0.0f, 1.0f), e},
  };
  // The item may be destroyed during the flight, so the callback holds a Ref and tests it instead
  // of keeping the reference.
  const engine::Ref<HomeItem> landing(&homeItem);
  engine::Tweens::Path(carrier->transform(), std::move(legs), kFlightSeconds).WhenCompleted([landing] {
    if (landing) landing->ActivateAfterAlign();
    if (HomeRoomController::Instance) HomeRoomController::Instance->UpdateUpgradeButtons();
  });
  // Full size is reached after 0.8 s, 0.2 s before the flight ends.
  engine::Tweens::Scale(real, fullScale, kRegrowSeconds).WithEase(engine::Ease::Linear);
}

void RoomBox::ScaleBoxGroup() {
  engine::Transform* group = BoxGroup ? BoxGroup.get() : transform();
  const engine::Ref<RoomBox> self(this);
  // The punch lasts 0.5 s and the flight 1 s, so a new tap can be taken while the previous item is
  // still in the air; each flight has its own carrier.
  engine::Tweens::Punch(group, engine::PoseChannel::Scale, kPunch, kPunchSeconds, 1, 0.3f).WhenCompleted([self] {
    if (self) self->buttonLock = false;
  });
}
