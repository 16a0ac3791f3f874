/*
 * Switches the home scene between its panels by activating one and deactivating others. Awake
 * claims the shared Instance and opens the home panel, and Start then sets the ad icons. Panels
 * are optional: a missing one is skipped. The currency counter is switched on with the home panel
 * and no method here switches it off, so it stays through the other panels.
 */
#include "game/home/ui_home_manager.h"

#include "game/home/lucky_wheel_ui.h"
#include "game/home/ui_home.h"
#include "game/home/ui_room.h"
#include "game/home/ui_settings.h"
#include "game/home/ui_shop.h"
#include "game/level/game_play_manager.h"
#include "game/screens/ui_achievement_list.h"
#include "game/screens/ui_currency.h"
#include "game/tools/instance_claim.h"

namespace {
template <class T>
void Show(const engine::Ref<T>& panel, bool shown) {
  if (panel) panel->gameObject()->SetActive(shown);
}
}  // namespace

void UIHomeManager::Awake() {
  // A manager that fails to claim the instance stops here, before it touches the panels.
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  InitializeHomeUI();
}

void UIHomeManager::Start() { UpdateRewardIcons(); }

void UIHomeManager::InitializeHomeUI() {
  Show(UISettings, false);
  if (UIShop) UIShop->CheckForNoSelected();
  Show(UIShop, false);
  // The room's buttons and labels are hidden one by one as well, so they do not reappear by
  // themselves when the room panel is next activated.
  if (UIRoom) UIRoom->CloseUpgradeButtons();
  Show(UIRoom, false);
  Show(UIAchievementList, false);
  Show(LuckyWheelUI, false);
  Show(UICurrency, true);
  Show(UIHome, true);
  if (UIHome) {
    // The balance or the free spin may have changed in another panel, so both marks are worked out
    // again on each return home.
    UIHome->ToggleLuckyWheelExclamationMark();
    UIHome->ToggleShopExclamationMark();
  }
}

void UIHomeManager::InitializeRoomUI() {
  Show(UIShop, false);
  Show(UISettings, false);
  Show(UIHome, false);
  Show(UIAchievementList, false);
  Show(UIRoom, true);
}

void UIHomeManager::InitializeSettingsUI() {
  Show(UIShop, false);
  Show(UIHome, false);
  Show(UIRoom, false);
  Show(UIAchievementList, false);
  Show(UISettings, true);
}

void UIHomeManager::InitializeAchievementListUI() {
  Show(UIShop, false);
  Show(UIHome, false);
  Show(UIRoom, false);
  Show(UISettings, false);
  Show(UIAchievementList, true);
}

void UIHomeManager::InitializeLuckyWheelUI() {
  Show(UIShop, false);
  Show(UIHome, false);
  Show(UIRoom, false);
  Show(UISettings, false);
  Show(UIAchievementList, false);
  Show(LuckyWheelUI, true);
}

void UIHomeManager::InitializeShopUI() {
  Show(UIHome, false);
  Show(UIRoom, false);
  Show(UISettings, false);
  Show(UIAchievementList, false);
  Show(LuckyWheelUI, false);
  Show(UIShop, true);
}

void UIHomeManager::UpdateRewardIcons() { GamePlayManager::ShowAdIcon(AdIcons); }

void UIHomeManager::ShowCurrencyCountDown(float from, float to) {
  if (UICurrency) UICurrency->CountTo(from, to);
}
