/*
 * Offers the button that tidies the money on the table, in one of three forms: paid from the
 * level's currency, rewarded, or free on the level that teaches it. Start hides all three and sets
 * the price, then an event from the money spawner shows the form that fits and one from the
 * baskets hides them again. Whichever button is tapped, the work ends in OrganizeMoneys.
 */
#include "game/screens/organize_moneys_button_controller.h"

#include <cmath>

#include "game/baskets/bucket_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/money/calculator.h"
#include "game/money/money_organizer.h"
#include "game/money/money_spawner.h"
#include "game/player/data_manager.h"
#include "game/screens/rewarded_offer.h"
#include "game/tutorial/tutorial_manager.h"

namespace {
void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void OrganizeMoneysButtonController::Start() {
  // Leaving before the subscriptions means no later event can bring the buttons up on these early
  // levels.
  if (WonLevelCount() <= kFirstLevel - 1) {
    gameObject()->SetActive(false);
    return;
  }
  // The handlers check this reference before using it, since an event can arrive after the
  // controller is gone.
  const engine::Ref<OrganizeMoneysButtonController> self = this;
  if (MoneySpawner::Instance) {
    moneyDown_ = MoneySpawner::Instance->MoneyEndEvent.Subscribe([self] {
      if (self) self->ActivateOrganizeButton();
    });
  }
  if (BucketManager::Instance) {
    lidsClosed_ = BucketManager::Instance->AllBucketLidsClosedEvent.Subscribe([self] {
      if (self) self->DeActivateOrganizeButtons();
    });
  }
  DeActivateOrganizeButtons();
  // The price is set once and does not follow later changes in currency. Rounding down turns a
  // share below 1 into 0, and a price of 0 leads to the rewarded button instead.
  currencyAmount = static_cast<int>(std::floor(kPriceShare * DataManager::Currency()));
  if (currencyText) currencyText->SetText(Calculator::MoneyTextForUI(static_cast<float>(currencyAmount)));
}

void OrganizeMoneysButtonController::ActivateOrganizeButton() {
  const int won = WonLevelCount();
  // The order of the cases matters: a running challenge is checked first, so it gets the rewarded
  // button even on the teaching level.
  if (AchievementManager::Running()) {
    Show(organizeButtonWithCurrency, false);
    Show(organizeButtonRewarded, true);
  } else if (won == kFirstLevel) {
    Show(organizeButtonWithCurrency, false);
    Show(organizeButtonRewarded, false);
    Show(organizeFree, true);
    TutorialManager* tutorial = TutorialManager::Instance.get();
    if (tutorial && !tutorial->CheckTutorialCompleted(TutorialType::OrganizeButton)) {
      // The game is put into the start state for the tutorial, and OnOrganizeFreeButtonTap returns
      // it to idle.
      if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::start);
      tutorial->StartTutorial(TutorialHandPos ? TutorialHandPos.get() : organizeFree->transform());
    }
  } else if (won % 3 == 2) {
    Show(organizeButtonWithCurrency, false);
    Show(organizeButtonRewarded, true);
  } else {
    Show(organizeButtonWithCurrency, currencyAmount > 0);
    Show(organizeButtonRewarded, currencyAmount <= 0);
  }
}

void OrganizeMoneysButtonController::DeActivateOrganizeButtons() {
  Show(organizeButtonWithCurrency, false);
  Show(organizeButtonRewarded, false);
  Show(organizeFree, false);
}

void OrganizeMoneysButtonController::OnOrgnaizeButtonTap() {
  if (GamePlayManager* gamePlay = GamePlayManager::Instance.get()) {
    gamePlay->SetLevelCurrency(gamePlay->LevelCurrency() - static_cast<float>(currencyAmount));
    // The amount spent is recorded as well as subtracted, so it can still be told apart from the
    // level's other changes.
    gamePlay->usedMoneyOrganizerPurchasedValue = static_cast<float>(currencyAmount);
  }
  Show(organizeButtonWithCurrency, false);
  Show(organizeButtonRewarded, true);
  OrganizeMoneys();
}

void OrganizeMoneysButtonController::OnOrganizeFreeButtonTap() {
  Show(organizeFree, false);
  Show(organizeButtonWithCurrency, false);
  Show(organizeButtonRewarded, true);
  OrganizeMoneys();
  if (TutorialManager::Instance) TutorialManager::Instance->CompleteTutorial(TutorialType::OrganizeButton);
  if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(GameState::idle);
}

void OrganizeMoneysButtonController::OnRewardedButtonTap() {
  if (rewardLock) return;
  // The lock is set before asking, so a second tap cannot start another request. All three
  // callbacks release it through RewardEnded.
  rewardLock = true;
  AskRewarded(this, rewardName, &OrganizeMoneysButtonController::RewardedOrganize,
              &OrganizeMoneysButtonController::RewardEnded, &OrganizeMoneysButtonController::RewardEnded);
}

void OrganizeMoneysButtonController::RewardedOrganize() {
  RewardEnded();
  OrganizeMoneys();
}

void OrganizeMoneysButtonController::RewardEnded() { rewardLock = false; }

void OrganizeMoneysButtonController::OrganizeMoneys() {
  if (MoneyOrganizer::Instance) MoneyOrganizer::Instance->OrganizeAllMoneys();
}
