#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/content/inventory.h"
#include "game/content/lucky_wheel_reward_data.h"
#include "game/home/lucky_wheel_part.h"
#include "game/player/stored_keys.h"
#include "game/services/ad_placements.h"

class ScratchPopup;

// The lucky wheel: eight segments, five paying currency and three (2, 4 and 6) giving a
// scratch card. One free spin a day; a rewarded ad buys an extra spin at any time. A spin
// cannot be interrupted: both spin buttons stay hidden and the back button does nothing until
// its result has been handed out.
class LuckyWheelUI : public engine::Behaviour {
 public:
  static constexpr int wheelCount = 8;
  static constexpr float kSegmentDegrees = 45;
  static constexpr float kRestRotation = -22.5f;
  static constexpr float kFullTurns = 2160;
  static constexpr float kSpinSeconds = 3;
  static constexpr int kCoins = 10;

  // Without entries for the scratch segments: they are inserted at start.
  std::vector<const LuckyWheelRewardData*> LuckyWheelRewardDatas;
  const Inventory* InventoryList = nullptr;
  std::vector<int> stracthItemsIndex{2, 4, 6};
  engine::Template luckyWheelPartTemplate;
  std::vector<engine::Ref<LuckyWheelPart>> luckyWheelParts;
  engine::Ref<engine::Button> spinButton;
  engine::Ref<engine::Button> rewardSpinButton;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::Transform> wheel;
  engine::Ref<engine::Transform> Timer;
  bool isSpinActive = false;
  float startRot = 22.5f;
  engine::Ref<engine::Text> timerText;
  engine::Template moneyUITemplate;
  bool spinButtonLock = false;
  engine::Ref<::ScratchPopup> ScratchPopup;
  std::string rewardName = Halvork::AdPlacements::ExtraWheelSpin;
  std::string unlockTimeKey = StoredKeys::WheelUnlockTimeKey;
  std::string firstWheelKey = StoredKeys::FirstWheelKey;

  // When the free spin is next available, and its setter (stored).
  engine::Seconds SpinActivationTime() const;
  void SetSpinActivationTime(engine::Seconds value) const;
  // Whether the first spin has been made (stored).
  bool isFrstWheelSpinned() const;

  // Builds the wheel's segments from its rewards, one each 45 degrees.
  void SpawnWheelParts();
  // The free spin; it does nothing while a spin runs or before the free spin is available, which it
  // moves a day on.
  void OnSpinButtonTap();
  // The rewarded spin; a tap while a spin or its offer runs does nothing.
  void OnRewardedButtonTap();
  // Back to the home panel; a tap while a spin runs does nothing.
  void OnExitButtonTap();
  // Ignored while a spin runs.
  void SpinWheel();
  void SpinCompleted(int index);
  // Ten coins fly from a viewport point to the currency counter, one a frame; the win itself
  // is already stored.
  void MoneyCoinMove(glm::vec3 position, float value);
  // A free spin is available.
  bool GetSpinActivation() const;
  // The same, read from the store with the default key (for screens without the panel).
  static bool FreeSpinDue();
  // "{h}H {m}M", "{m}M {s}S" or "{s}S" for the time left; nothing when none is left.
  static std::string TimerText(std::chrono::milliseconds remaining);
  // The segment a spin gives: a scratch segment before the first completed spin, else any.
  int ChooseSegment() const;
  // The wheel's rotation about the screen axis, in degrees.
  float wheelRotation() const;

  void Start() override;
  void Update() override;

 private:
  void ShowSpinButtons(bool free, bool rewarded);
  void ReleaseRewardedLock() { rewardedLock_ = false; }
  engine::Coroutine FlyCoins(glm::vec3 position, float value);

  bool rewardedLock_ = false;
};
