/*
 * Runs a prize wheel that picks its result first, then turns to match it and pays out when the
 * turn ends. A spin starts from the free button, gated by a due time kept in DataManager, or from
 * the rewarded button through AskRewarded; both meet in SpinWheel. From there until SpinCompleted
 * has paid, spinButtonLock blocks both buttons and the exit. Update counts down to the next free
 * spin and swaps the buttons when it is due.
 */
#include "game/home/lucky_wheel_ui.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/home/home_tutorial_hooks.h"
#include "game/home/scratch_popup.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/screens/ui_currency.h"
#include "game/tools/extentions/list_extentions.h"

using FeskTools::Extentions::ListExtentions;

namespace {
void Show(engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
}  // namespace

engine::Seconds LuckyWheelUI::SpinActivationTime() const { return DataManager::GetDate(unlockTimeKey); }
void LuckyWheelUI::SetSpinActivationTime(engine::Seconds value) const { DataManager::SetDate(unlockTimeKey, value); }
bool LuckyWheelUI::isFrstWheelSpinned() const { return DataManager::GetInt(firstWheelKey, 0) == 1; }

bool LuckyWheelUI::GetSpinActivation() const { return SpinActivationTime() < DataManager::Now(); }
bool LuckyWheelUI::FreeSpinDue() { return DataManager::GetDate(StoredKeys::WheelUnlockTimeKey) < DataManager::Now(); }

// Shows at most two units: 3725 seconds gives "1H 2M", 125 gives "2M 5S". Hours wrap at 24, and
// zero or negative time gives an empty text.
std::string LuckyWheelUI::TimerText(std::chrono::milliseconds remaining) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
  const long long hours = (total / 3600) % 24;
  const long long minutes = (total / 60) % 60;
  const long long seconds = total % 60;
  if (hours > 0) return std::to_string(hours) + "H " + std::to_string(minutes) + "M";
  if (minutes > 0) return std::to_string(minutes) + "M " + std::to_string(seconds) + "S";
  if (seconds > 0) return std::to_string(seconds) + "S";
  return {};
}

void LuckyWheelUI::Start() {
  // A null entry goes in at each scratch index so that list position equals segment number:
  // indexes 1 and 4 with rewards A, B, C, D give A, null, B, C, null, D. This needs ascending
  // indexes, because a later insert at a lower place shifts the earlier ones.
  for (const int index : stracthItemsIndex) {
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), LuckyWheelRewardDatas.size());
    LuckyWheelRewardDatas.insert(LuckyWheelRewardDatas.begin() + static_cast<std::ptrdiff_t>(at), nullptr);
  }
  if (spinButton) spinButton->clicked() += [this] { OnSpinButtonTap(); };
  if (rewardSpinButton) rewardSpinButton->clicked() += [this] { OnRewardedButtonTap(); };
  if (exitButton) exitButton->clicked() += [this] { OnExitButtonTap(); };
  isSpinActive = GetSpinActivation();
  ShowSpinButtons(isSpinActive, !isSpinActive);
  SpawnWheelParts();
  if (wheel) wheel->SetLocalEulerAngles({0.0f, 0.0f, kRestRotation});
  Show(Timer.get(), SpinActivationTime() > DataManager::Now());
  if (ScratchPopup) ScratchPopup->gameObject()->SetActive(false);
}

void LuckyWheelUI::SpawnWheelParts() {
  for (int i = 0; i < wheelCount; ++i) {
    auto* part = engine::Instantiate<LuckyWheelPart>(luckyWheelPartTemplate, wheel.get());
    if (!part) continue;
    part->transform()->SetLocalEulerAngles({0.0f, 0.0f, startRot - kSegmentDegrees * static_cast<float>(i)});
    const bool scratch = std::ranges::find(stracthItemsIndex, i) != stracthItemsIndex.end();
    const auto at = static_cast<std::size_t>(i);
    const LuckyWheelRewardData* reward = at < LuckyWheelRewardDatas.size() ? LuckyWheelRewardDatas[at] : nullptr;
    if (scratch || !reward) {
      part->Initilaizle();
    } else {
      part->Initilaizle(*reward);
    }
    luckyWheelParts.emplace_back(part);
  }
}

void LuckyWheelUI::Update() {
  const auto now = DataManager::Now();
  const engine::Seconds due = SpinActivationTime();
  // An active spin also returns here, so the switch below runs once per due time. With the due
  // time past, the text is empty and the label keeps its last value.
  if (due > now || isSpinActive) {
    const std::string text = TimerText(due - now);
    if (timerText && !text.empty()) timerText->SetText(text);
    return;
  }
  isSpinActive = true;
  Show(spinButton.get(), true);
  Show(rewardSpinButton.get(), false);
  Show(Timer.get(), false);
}

void LuckyWheelUI::ShowSpinButtons(bool free, bool rewarded) {
  Show(spinButton.get(), free);
  Show(rewardSpinButton.get(), rewarded);
}

void LuckyWheelUI::OnSpinButtonTap() {
  if (spinButtonLock || !GetSpinActivation()) return;
  SpinWheel();
  // Dropping the fraction puts the next due time on a whole second: after a tap at 10:00:00.7 it
  // is 10:00:00 the next day.
  SetSpinActivationTime(std::chrono::floor<std::chrono::seconds>(DataManager::Now()) + std::chrono::days(1));
  isSpinActive = false;
}

void LuckyWheelUI::OnRewardedButtonTap() {
  if (spinButtonLock || rewardedLock_) return;
  // Stops a second request while one is open. SpinWheel, the first callback, drops this lock
  // itself; the other two only release it.
  rewardedLock_ = true;
  AskRewarded(this, rewardName, &LuckyWheelUI::SpinWheel, &LuckyWheelUI::ReleaseRewardedLock,
              &LuckyWheelUI::ReleaseRewardedLock);
}

void LuckyWheelUI::OnExitButtonTap() {
  if (spinButtonLock) return;
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeHomeUI();
}

int LuckyWheelUI::ChooseSegment() const {
  // Until a first spin is recorded, the result is drawn from the scratch segments, if there are
  // any.
  if (!isFrstWheelSpinned() && !stracthItemsIndex.empty()) return ListExtentions::RandomItem(stracthItemsIndex);
  return engine::Random::Range(0, wheelCount);
}

float LuckyWheelUI::wheelRotation() const { return wheel ? wheel->localEulerAngles().z : 0.0f; }

void LuckyWheelUI::SpinWheel() {
  // Released before the check below, so a reward that arrives during another spin can't leave the
  // rewarded button locked.
  rewardedLock_ = false;
  if (spinButtonLock) return;
  spinButtonLock = true;
  ShowSpinButtons(false, false);
  const int index = ChooseSegment();
  const int jitter = engine::Random::Range(-10, 10);
  if (!wheel) {
    SpinCompleted(index);
    return;
  }
  engine::Tweens::Kill(wheel.get());
  // The turn is relative, so each spin has to start from the same angle; the last stop would
  // otherwise be added to it.
  wheel->SetLocalEulerAngles({0.0f, 0.0f, kRestRotation});
  // Segment 3 with jitter -4 turns 3 * kSegmentDegrees - 4 + kFullTurns. SpawnWheelParts placed it
  // 3 * kSegmentDegrees the other way, so the two cancel and each index stops at the same angle,
  // give or take the jitter.
  const float turn = static_cast<float>(index) * kSegmentDegrees + static_cast<float>(jitter) + kFullTurns;
  const engine::Ref<LuckyWheelUI> self(this);
  engine::Tweens::RotateBy(wheel.get(), {0.0f, 0.0f, turn}, kSpinSeconds, engine::Space::Self)
      .WithEase(engine::Ease::OutCubic)
      .WhenCompleted([self, index] {
        if (!self) return;
        self->SpinCompleted(index);
        Show(self->rewardSpinButton.get(), true);
        Show(self->Timer.get(), true);
        DataManager::SetInt(self->firstWheelKey, 1);
      });
}

void LuckyWheelUI::SpinCompleted(int index) {
  const bool scratch = std::ranges::find(stracthItemsIndex, index) != stracthItemsIndex.end();
  const auto at = static_cast<std::size_t>(index);
  if (scratch) {
    const InventoryItem* item = nullptr;
    if (InventoryList && !InventoryList->InventoryItems.empty()) {
      item = ListExtentions::RandomItem(InventoryList->InventoryItems);
      // The first card takes the list's front item instead of the random one, and clearing the
      // flag keeps the hand to that one time.
      if (DataManager::FirstScratchCard()) {
        item = InventoryList->InventoryItems.front();
        DataManager::SetFirstScratchCard(false);
        const auto& hand = HomeTutorialHooks::Current().scratchHand;
        if (ScratchPopup) hand(ScratchPopup->StartHandTutorial.get(), ScratchPopup->EndHandTutorial.get());
      }
    }
    if (ScratchPopup && item) {
      ScratchPopup->gameObject()->SetActive(true);
      ScratchPopup->Initialize(item);
    }
  } else if (at < LuckyWheelRewardDatas.size() && LuckyWheelRewardDatas[at] &&
             LuckyWheelRewardDatas[at]->RewardType == RewardType::Currency) {
    const float amount = static_cast<float>(LuckyWheelRewardDatas[at]->RewardAmount);
    // The win is stored in one write; the coins only show it arriving.
    DataManager::SetCurrency(DataManager::Currency() + amount);
    const LuckyWheelPart* part = at < luckyWheelParts.size() ? luckyWheelParts[at].get() : nullptr;
    MoneyCoinMove(UICurrency::ViewportPointOf(part && part->RewardIconPos ? *part->RewardIconPos : *transform()), amount);
  }
  spinButtonLock = false;
}

void LuckyWheelUI::MoneyCoinMove(glm::vec3 position, float value) { StartCoroutine(FlyCoins(position, value)); }

engine::Coroutine LuckyWheelUI::FlyCoins(glm::vec3 position, float value) {
  const engine::Ref<UICurrency> counter = UIHomeManager::Instance ? UIHomeManager::Instance->UICurrency.get() : nullptr;
  // One coin per frame, each carrying an equal share of the value. The counter is tested again on
  // each pass because it can go away between frames.
  for (int coin = 0; coin < kCoins; ++coin) {
    if (counter && moneyUITemplate) counter->CurrencyFlow(moneyUITemplate, position, value / kCoins);
    co_await engine::NextFrame();
  }
}
