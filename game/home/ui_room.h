#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

// The room panel: the shelf arrows, the way back to the board and the current shelf's box
// upgrade (for currency, or free through a rewarded ad) with its value and box count. The
// room controller decides when each step runs; `buttonLock` holds the panel while the camera
// moves or an upgrade is asked for.
class UIRoom : public engine::Behaviour {
 public:
  static constexpr float kArrowSeconds = 0.5f;
  static constexpr float kArrowPulseScale = 1.5f;

  engine::Ref<engine::GameObject> upgradeMoneyButton;
  engine::Ref<engine::GameObject> upgradeAdButton;
  engine::Ref<engine::GameObject> roomInfoLabel;
  engine::Ref<engine::GameObject> boxUnalignedItemsLabel;
  engine::Ref<engine::Transform> GoBackButton;
  engine::Ref<engine::Transform> GoRightButton;
  engine::Ref<engine::Transform> GoLeftButton;
  engine::Ref<engine::Text> upgradeValueTxt;
  engine::Ref<engine::Text> roomValueTxt;
  engine::Ref<engine::Text> UnAlignedItemsTxt;
  bool buttonLock = false;

  // Nothing while the room-box hint is due; else the money button (with the price) when the
  // player can pay, the ad button otherwise.
  void InitializeUpgradeButtons(bool haveEnoughMoney);
  void InitializeRoomInformation();
  void InitializeRoomValue();
  void InitializeUnAlignedItemsCount();
  void CloseUpgradeButtons();
  void UpgradeMoneyButtonClick();
  void UpgradeAdButtonClick();
  // The rewarded ad was watched: a free upgrade.
  void SuccessRewardUpgrade();
  void FailUpgrade();
  void GoRight();
  void GoLeft();
  void GoBack();
  void ResetLeftRightButtons();
  // The arrows toward shelves with items to place pulse green.
  void ScaleLeftRightButtons();
  void ShowArrow(bool isRight, bool shown);

  void Start() override;

 private:
  void Go(bool isRight);
};
