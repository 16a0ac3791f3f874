/*
 * Decides which home buttons and attention marks are visible, from the number of won levels, the
 * wheel's free spin and the player's currency. Each field holds a mark, and its button is reached
 * as the mark's parent, so hiding the button hides the mark with it. Awake sets the first state
 * and installs the challenge mark's hook; UIHomeManager refreshes the wheel and shop marks when
 * the home panel opens.
 */
#include "game/home/ui_home.h"

#include <string>

#include "game/challenge/achievement_manager.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/ui_home_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level_hooks.h"
#include "game/player/data_manager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// A mark's parent is its button.
engine::GameObject* ButtonOf(const engine::Ref<engine::GameObject>& mark) {
  engine::Transform* parent = mark ? mark->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}
void ShowButtonOf(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (engine::GameObject* button = ButtonOf(mark)) button->SetActive(shown);
}
}  // namespace

// Two won levels still count as the first levels; the third win ends them.
bool UIHome::IsFirst3Level() { return WonLevelCount() < kFirstLevels; }

void UIHome::Awake() {
  Show(roomUpgradeIcon, false);
  ToggleLuckyWheelExclamationMark();
  ToggleRoomButton();
  ToggleAchievementButton();
  ToggleShopButton();
  ToggleShopExclamationMark();
  // Installed in Awake so that the hook is in place when Start runs the achievement check.
  LevelHooks::Current().showChallengeMark.Install(*this, [this](bool shown) { ToggleAchievementExclamationMark(shown); });
}

void UIHome::Start() {
  // The label names the level to play next: no wins show "Level 1".
  if (currentLevelTxt) currentLevelTxt->SetText("Level " + std::to_string(WonLevelCount() + 1));
  if (AchievementManager::Instance) AchievementManager::Instance->CheckUnPlayedAchievementLevel();
}

void UIHome::ToggleRoomExclamationMark(bool shown) {
  if (!IsFirst3Level()) Show(roomUpgradeIcon, shown);
}

void UIHome::ToggleAchievementExclamationMark(bool shown) {
  if (!IsFirst3Level()) Show(achievementUpgradeIcon, shown);
}

void UIHome::ToggleLuckyWheelExclamationMark() {
  if (IsFirst3Level()) {
    ShowButtonOf(luckyWhellIcon, false);
    return;
  }
  // The button is shown before its mark is decided, since a mark under an inactive button stays
  // invisible.
  ShowButtonOf(luckyWhellIcon, true);
  const LuckyWheelUI* wheel = UIHomeManager::Instance ? UIHomeManager::Instance->LuckyWheelUI.get() : nullptr;
  // The wheel panel answers when there is one; otherwise the static check reads the store with the
  // default key.
  Show(luckyWhellIcon, wheel ? wheel->GetSpinActivation() : LuckyWheelUI::FreeSpinDue());
}

void UIHome::ToggleShopExclamationMark() {
  // The mark needs no change here, as ToggleShopButton keeps its parent button hidden during these
  // levels.
  if (IsFirst3Level()) return;
  const LevelParent* levels = UIHomeManager::Instance ? UIHomeManager::Instance->levelParent : nullptr;
  bool affordable = false;
  if (levels) {
    const float currency = DataManager::Currency();
    for (const auto& bank : levels->AllAnimalBanks) {
      // One locked bank priced at or below the balance is enough. Without a level list the mark is
      // hidden.
      affordable = affordable || (bank && !bank->IsUnlock() && bank->MarketValue <= currency);
    }
  }
  Show(shopIcon, affordable);
}

void UIHome::ToggleRoomButton() { ShowButtonOf(roomUpgradeIcon, !IsFirst3Level()); }
void UIHome::ToggleAchievementButton() { ShowButtonOf(achievementUpgradeIcon, !IsFirst3Level()); }
void UIHome::ToggleShopButton() { ShowButtonOf(shopIcon, !IsFirst3Level()); }

void UIHome::PlayButtonClicked() { GamePlayManager::LoadGame(); }
