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
  if (!FeskTools::ClaimInstance(Instance, this, gameObject())) return;
  Show(UIGamePlay.get(), true);
  Show(UIGameEnd.get(), false);
  InstallHooks();
}

void UIManager::InstallHooks() {
  const engine::Ref<UIManager> self = this;
  LevelHooks::Hud& hud = LevelHooks::Current().hud;
  auto gamePlay = [self]() -> ::UIGamePlay* { return self && self->UIGamePlay ? self->UIGamePlay.get() : nullptr; };
  hud.refreshBoughtCounter = [gamePlay] {
    if (auto* hud = gamePlay()) hud->UpdateBoughtCount();
  };
  hud.refreshMoveCounter = [gamePlay] {
    if (auto* hud = gamePlay()) hud->UpdateMoveCount();
  };
  hud.refreshLevelBar = [gamePlay] {
    if (auto* hud = gamePlay(); hud && hud->levelBarUI) hud->levelBarUI->UpdateActiveBarFill();
  };
  hud.hide = [gamePlay] {
    if (auto* hud = gamePlay()) hud->gameObject()->SetActive(false);
  };
  hud.toggleCurrencyCanvas = [self](bool shown) {
    if (self) self->ToggleCurrencyCanvas(shown);
  };
  hud.showForSecondChance = [self] {
    if (!self) return;
    Show(self->UIGamePlay.get(), true);
    if (FlyingRewardUI::Instance) FlyingRewardUI::Instance->CloseAllFlyingRewards();
  };
  hud.currencyFlow = [self](glm::vec3 viewportPoint, const engine::Template& flyingCopy, float value) {
    if (self && self->CurrencyCanvas) self->CurrencyCanvas->CurrencyFlow(flyingCopy, viewportPoint, value);
  };
}

void UIManager::Start() {
  if (GamePlayManager* gamePlay = GamePlayManager::Instance.get()) {
    const engine::Ref<UIManager> self = this;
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

void UIManager::GameEnded(bool) {
  Show(UIGamePlay.get(), false);
  const AchievementManager* challenge = AchievementManager::Instance.get();
  if (challenge && challenge->isAchievementLevel) {
    StartCoroutine(ShowAchievementEndLater());
  } else {
    Show(UIGameEnd.get(), true);
  }
}

engine::Coroutine UIManager::ShowAchievementEndLater() {
  co_await engine::WaitForSeconds(gameEndDelayTime);
  if (UIAchievementEnd) UIAchievementEnd->Open();
}

void UIManager::ToggleCurrencyCanvas(bool shown) { Show(CurrencyCanvas.get(), shown); }
