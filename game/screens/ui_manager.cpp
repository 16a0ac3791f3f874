/*
 * Connects level events to the HUD, the currency counter and the end screens. Awake claims the
 * single instance and fills the HUD hooks, through which gameplay code refreshes counters and
 * sends pickups; Start subscribes to the level's start and end. When the level ends, the HUD gives
 * way either to the end container at once or to the challenge end screen after a delay.
 */
#include "game/screens/ui_manager.h"

#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/screens/flying_reward_ui.h"
#include "game/screens/level_bar_ui.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_currency.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/ui_game_play.h"
#include "game/tools/instance_claim.h"

namespace {
void Show(const engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}
}  // namespace

void UIManager::Awake() {
  // A manager that fails the claim stops here, so it never takes over the hook slots.
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  Show(UIGamePlay.get(), true);
  Show(UIGameEnd.get(), false);
  InstallHooks();
}

void UIManager::InstallHooks() {
  LevelHooks::Hud& hud = LevelHooks::Current().hud;
  // The callbacks look up their part when they run, so one that is unset at that moment is
  // skipped.
  hud.refreshBoughtCounter.Install(*this, [this] {
    if (UIGamePlay) UIGamePlay->UpdateBoughtCount();
  });
  hud.refreshMoveCounter.Install(*this, [this] {
    if (UIGamePlay) UIGamePlay->UpdateMoveCount();
  });
  hud.refreshLevelBar.Install(*this, [this] {
    if (UIGamePlay && UIGamePlay->levelBarUI) UIGamePlay->levelBarUI->UpdateActiveBarFill();
  });
  hud.hide.Install(*this, [this] {
    if (UIGamePlay) UIGamePlay->gameObject()->SetActive(false);
  });
  hud.toggleCurrencyCanvas.Install(*this, [this](bool shown) { ToggleCurrencyCanvas(shown); });
  hud.showForSecondChance.Install(*this, [this] {
    Show(UIGamePlay.get(), true);
    if (FlyingRewardUI::Instance) FlyingRewardUI::Instance->CloseAllFlyingRewards();
  });
  hud.currencyFlow.Install(*this, [this](glm::vec3 viewportPoint, const engine::Template& flyingCopy, float value) {
    // The hook passes the point first and the template second, while CurrencyFlow takes them the
    // other way round.
    if (CurrencyCanvas) CurrencyCanvas->CurrencyFlow(flyingCopy, viewportPoint, value);
  });
}

void UIManager::Start() {
  if (GamePlayManager* gamePlay = GamePlayManager::Instance.get()) {
    const engine::Ref<UIManager> self = this;
    // The callbacks hold a Ref and test it, so an event that arrives after the manager is
    // destroyed does nothing.
    started_ = gamePlay->OnGameStart.Subscribe([self] {
      if (self) self->GameStarted();
    });
    ended_ = gamePlay->OnLevelEnd.Subscribe([self](bool isWin) {
      if (self) self->GameEnded(isWin);
    });
  }
  UpdateRewardIcons();
}

void UIManager::UpdateRewardIcons() { GamePlayManager::ShowAdIcon(AdIcons); }

void UIManager::GameStarted() {
  Show(UIGamePlay.get(), true);
  ToggleCurrencyCanvas(true);
}

// The result is ignored because a win and a loss open the same container; which panel appears in
// it is decided by the end-screen hooks.
void UIManager::GameEnded(bool) {
  Show(UIGamePlay.get(), false);
  const AchievementManager* challenge = AchievementManager::Instance.get();
  if (challenge && challenge->isAchievementLevel) {
    // The coroutine belongs to the manager, not to the HUD that was just hidden.
    StartCoroutine(ShowAchievementEndLater());
  } else {
    Show(UIGameEnd.get(), true);
  }
}

engine::Coroutine UIManager::ShowAchievementEndLater() {
  co_await engine::WaitForSeconds(gameEndDelayTime);
  // The screen is tested after the wait, since it may have gone in the meantime.
  if (UIAchievementEnd) UIAchievementEnd->Open();
}

void UIManager::ToggleCurrencyCanvas(bool shown) { Show(CurrencyCanvas.get(), shown); }
