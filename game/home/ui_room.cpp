/*
 * Shows the room's value, upgrade offer and shelf arrows, and passes the player's taps on to
 * HomeRoomController. One buttonLock covers the upgrades and the arrows, so that a second action
 * cannot start during the first. A tap that goes through sets it; InitializeUpgradeButtons frees
 * it when the next offer is shown, and FailUpgrade when an ad gives no reward. During the first
 * box tutorial, neither the offer nor the arrows work.
 */
#include "game/home/ui_room.h"

#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/home/home_cam_controller.h"
#include "game/home/home_room_controller.h"
#include "game/money/calculator.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/services/ad_placements.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
HomeRoomController* Room() { return HomeRoomController::Instance.get(); }

constexpr engine::Color kArrowHighlight{0.0f, 1.0f, 0.0f, 1.0f};

void Tint(engine::Transform* arrow, engine::Color colour) {
  if (auto* image = arrow->gameObject()->GetComponent<engine::Image>()) image->SetColor(colour);
}
}  // namespace

void UIRoom::Start() { buttonLock = false; }

void UIRoom::InitializeUpgradeButtons(bool haveEnoughMoney) {
  // During the tutorial the method changes nothing, not even the lock.
  if (DataManager::FirstRoomBoxTutorial()) return;
  // One of the two buttons is offered: payment when the balance covers the price, otherwise the
  // rewarded ad.
  if (haveEnoughMoney) {
    if (upgradeValueTxt && Room()) upgradeValueTxt->SetText(Calculator::PlainNumberText(Room()->RoomUpgradeValue()));
    Show(upgradeMoneyButton, true);
    Show(upgradeAdButton, false);
  } else {
    Show(upgradeMoneyButton, false);
    Show(upgradeAdButton, true);
  }
  if (UnAlignedItemsTxt) UnAlignedItemsTxt->SetText("0");
  buttonLock = false;
}

void UIRoom::InitializeRoomInformation() {
  InitializeRoomValue();
  InitializeUnAlignedItemsCount();
  Show(roomInfoLabel, true);
  Show(boxUnalignedItemsLabel, true);
}

void UIRoom::InitializeRoomValue() {
  if (roomValueTxt && Room()) roomValueTxt->SetText(Calculator::DollarText(Room()->RoomValue()));
}

void UIRoom::InitializeUnAlignedItemsCount() {
  if (UnAlignedItemsTxt && Room()) UnAlignedItemsTxt->SetText(std::to_string(Room()->RoomBoxUnalignedItemsCount()));
}

void UIRoom::CloseUpgradeButtons() {
  Show(upgradeMoneyButton, false);
  Show(upgradeAdButton, false);
  Show(roomInfoLabel, false);
  Show(boxUnalignedItemsLabel, false);
}

void UIRoom::UpgradeMoneyButtonClick() {
  if (buttonLock) return;
  buttonLock = true;
  // The buttons go before the upgrade starts, so an offer that the upgrade brings up is not hidden
  // again.
  CloseUpgradeButtons();
  if (Room()) Room()->UpgradeShelfBox(true);
}

void UIRoom::UpgradeAdButtonClick() {
  if (buttonLock) return;
  buttonLock = true;
  // The upgrade buttons stay visible while the ad is asked for. Both failure outcomes just free
  // the lock, so the same offer can be tapped again.
  AskRewarded(this, Halvork::AdPlacements::ShelfBoxGet3x, &UIRoom::SuccessRewardUpgrade, &UIRoom::FailUpgrade,
              &UIRoom::FailUpgrade);
}

void UIRoom::SuccessRewardUpgrade() {
  CloseUpgradeButtons();
  // The ad has paid for it, so the upgrade runs unpaid and leaves the currency alone.
  if (Room()) Room()->UpgradeShelfBox(false);
}

void UIRoom::FailUpgrade() { buttonLock = false; }

void UIRoom::GoRight() { Go(true); }
void UIRoom::GoLeft() { Go(false); }

void UIRoom::Go(bool isRight) {
  HomeRoomController* room = Room();
  if (buttonLock || !room || DataManager::FirstRoomBoxTutorial()) return;
  // Converted to int before the subtraction, so an empty list gives -1 and not a huge unsigned
  // number.
  const int last = static_cast<int>(room->roomShelfList.size()) - 1;
  // With four shelves, right is refused at index 3 and left at index 0. The test comes before the
  // lock, so a refused tap leaves the buttons usable.
  if (isRight ? room->currentShelfListIndex >= last : room->currentShelfListIndex <= 0) return;
  buttonLock = true;
  CloseUpgradeButtons();
  ResetLeftRightButtons();
  room->ChangeShelfIndex(isRight);
}

void UIRoom::GoBack() {
  if (HomeCamController::Instance) HomeCamController::Instance->ChangeCamPos(false);
}

void UIRoom::ResetLeftRightButtons() {
  for (const auto& arrow : {GoLeftButton, GoRightButton}) {
    if (!arrow) continue;
    // An endless pulse would otherwise go on and compete with the tween back to normal size.
    engine::Tweens::Kill(arrow.get());
    engine::Tweens::Scale(arrow.get(), glm::vec3(1.0f), kArrowSeconds).WithEase(engine::Ease::OutCubic);
    Tint(arrow.get(), engine::Color::White());
  }
}

void UIRoom::ScaleLeftRightButtons() {
  // Both arrows start from the plain state, so one that no longer leads to unaligned items loses
  // its pulse and colour.
  ResetLeftRightButtons();
  const HomeRoomController* room = Room();
  if (!room) return;
  const auto pulse = [](const engine::Ref<engine::Transform>& arrow) {
    if (!arrow) return;
    // Ends the reset tween started just above, which would pull the arrow back to scale 1 during
    // the pulse.
    engine::Tweens::Kill(arrow.get());
    engine::Tweens::Scale(arrow.get(), glm::vec3(kArrowPulseScale), kArrowSeconds)
        .WithEase(engine::Ease::OutCubic)
        .WithLoops(-1, engine::LoopMode::Yoyo);
    Tint(arrow.get(), kArrowHighlight);
  };
  if (room->FindUnalignedItemsToLeft()) pulse(GoLeftButton);
  if (room->FindUnalignedItemsToRight()) pulse(GoRightButton);
}

void UIRoom::ShowArrow(bool isRight, bool shown) {
  const auto& arrow = isRight ? GoRightButton : GoLeftButton;
  if (arrow) arrow->gameObject()->SetActive(shown);
}
