/*
 * Runs the timed offer to go on after a failed level. InitializeFailUI starts a countdown and a
 * draining fill image side by side; a tap in time asks for a rewarded ad, whose success puts the
 * level back in play and whose failure loads the main menu. failTime links the two halves:
 * CountDown lowers it and the tap handler tests it.
 */
#include "game/screens/end_fail_ui.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/level/level_hooks.h"
#include "game/money/pipe_movement.h"
#include "game/screens/rewarded_offer.h"
#include "game/screens/ui_game_end.h"
#include "game/services/ad_placements.h"

namespace {
constexpr float kOfferShrinkSeconds = 0.5f;
}

void EndFailUI::InitializeFailUI() {
  isTimerEnd = true;
  failTime = totalTime;
  StartCoroutine(CountDown());
  if (timerFillImg) {
    // The tween can finish after this panel is gone, so the callback holds a Ref and tests it
    // before touching any member.
    const engine::Ref<EndFailUI> self = this;
    engine::Tweens::Fill(timerFillImg.get(), 0.0f, totalTime).WithEase(engine::Ease::Linear).WhenCompleted([self] {
      if (!self) return;
      self->isTimerEnd = true;
      if (self->addMoreCashButton) {
        engine::Tweens::Scale(self->addMoreCashButton->transform(), glm::vec3(0.0f), kOfferShrinkSeconds)
            .WithEase(engine::Ease::Linear);
      }
    });
  }
}

// A total of 5 shows 5, 4, 3, 2, 1 and then 0 after five seconds. A total of 2.5 shows 3, 2, 1 and
// reaches 0 after three seconds, half a second later than the fill, as only whole seconds are
// waited.
engine::Coroutine EndFailUI::CountDown() {
  while (true) {
    if (timerTxt) timerTxt->SetText(std::to_string(static_cast<int>(std::lround(failTime))));
    co_await engine::WaitForSeconds(1);
    failTime -= 1;
    if (failTime <= 0) break;
  }
  if (timerTxt) timerTxt->SetText("0");
}

void EndFailUI::OnAddCashRewardButtonClick() {
  // Logged before the test below, so refused taps are recorded too. The cast cuts off fractions:
  // 2.5 is logged as 2 while the timer shows 3.
  engine::Debug::Log("Add cash tapped: lock " + std::string(buttonLock ? "on" : "off") + ", " +
                     std::to_string(static_cast<int>(failTime)) + " s left");
  if (buttonLock || failTime <= 0) return;
  // Taken before the ad is asked for, so a second tap can't ask again; the answers here don't test
  // it.
  buttonLock = true;
  AskRewarded(this, Halvork::AdPlacements::AddMoreCash, &EndFailUI::AddCashRewardSuccess, &EndFailUI::AddCashRewardFail,
              &EndFailUI::AddCashRewardFail);
}

void EndFailUI::AddCashRewardSuccess() {
  if (!isTimerEnd) return;
  gameObject()->SetActive(false);
  if (PipeMovement::Instance) PipeMovement::Instance->GoDownForSecondChange();
  LevelHooks::Current().hud.showForSecondChance();
  if (::UIGameEnd* container = Container()) container->gameObject()->SetActive(false);
  // The state changes last, after the panels are hidden and the HUD has been told to show itself
  // for the second chance.
  if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::idle);
}

void EndFailUI::AddCashRewardFail() {
  if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(false);
}

void EndFailUI::RetryButtonClick() {
  AskInterstitial(Halvork::AdPlacements::RetryOnFail);
  if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(false);
}
