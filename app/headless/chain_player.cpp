/*
 * Plays the panels that follow a level as a person would, tapping buttons once they are ready and
 * noting each step in steps_. PlayChain repeats Step until the game scene is left, while
 * TakeSecondChance and Retry tap one button of the fail panel and wait for its effect through
 * RunUntil. All three clear steps_ and tapped_ at the start, so the notes of one call are gone
 * once the next begins. Waiting means stepping driver_, and the limits are in the engine's
 * unscaled time.
 */
#include "app/headless/chain_player.h"

#include "engine/core/lifetime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/piggy_bank/piggy_bank_broken.h"
#include "game/player/data_manager.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/end_gift_box_ui.h"
#include "game/screens/end_money_ui.h"
#include "game/screens/end_piggy_ui.h"
#include "game/screens/end_vip_ui.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/world_wide_ui.h"

namespace headless {

namespace {
// Activity in the hierarchy counts, so a button that is itself active under a hidden panel is not
// shown.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
bool Shown(const engine::Component* component) { return component && Shown(component->gameObject()); }
// A button that has popped in all the way.
bool Ready(const engine::GameObject* button) { return Shown(button) && button->transform()->localScale().x > 0.99f; }
std::string Money(float value) { return Calculator::MoneyTextForUI(value); }
}  // namespace

ChainPlayer::ChainPlayer(engine::FrameDriver& driver, ScriptedPlayer& player, std::shared_ptr<AdsSide> ads)
    : driver_(driver), player_(player), ads_(std::move(ads)) {}

// Starts the tap and drives frames until the pointer has played it out, then one more, so the
// callers look at the game after it had a frame to react.
void ChainPlayer::TapScreen(glm::vec2 at) {
  player_.pointer()->Tap(at);
  while (!player_.pointer()->finished()) driver_.Step();
  driver_.Step();
}

// Returns true only if it tapped, in which case frames have already run. A button still popping in
// is left unmarked, so a later call can tap it.
bool ChainPlayer::TapIfShown(const engine::GameObject* button, const std::string& step) {
  // A person taps each button once; some stay on the screen while their panel finishes.
  if (!Ready(button) || tapped_.contains(button)) return false;
  tapped_.insert(button);
  // Brings the layout up to date first; otherwise the centre read below could be that of an older
  // layout.
  engine::Canvas::ForceUpdateCanvases();
  const auto* rect = static_cast<const engine::RectTransform*>(button->transform());
  // Noted before the tap, so the lines of an ad the tap opens come after it.
  steps_.push_back(step);
  TapScreen(rect->screenRect().center());
  return true;
}

// Makes one tap at most. True means frames were driven by the tap; on false no time has passed and
// the caller has to step the driver, or it would wait forever.
bool ChainPlayer::Step() {
  if (ads_) {
    for (const std::string& shown : ads_->TakeShown()) steps_.push_back("  ad: " + shown);
    ads_->Answer();
  }
  const UIGameEnd* end = engine::FindObjectOfType<UIGameEnd>(true);
  if (!end || !GamePlayManager::Instance) return false;
  GamePlayManager& play = *GamePlayManager::Instance;
  // Panels are tried in a fixed order, and one that is shown but has no button ready does not
  // block those after it.
  if (const EndVipUI* vip = end->EndVipUI.get(); Shown(vip)) {
    if (TapIfShown(vip->RewardButton.get(), "VIP box offered: open it with an ad")) return true;
  }
  // The bank needs several taps on the same spot, so it goes by crackTapCount instead of tapped_;
  // each call gives one tap.
  if (PiggyBank* bank = PiggyBank::Instance.get();
      bank && bank->canCrack && bank->piggyBankBroken && bank->crackTapCount < PiggyBank::kCrackTaps) {
    if (bank->crackTapCount == 0) steps_.push_back("piggy bank full: " + Money(play.moneyInPiggyCurrent) + " inside");
    const auto& shards = bank->piggyBankBroken->rigidbodies;
    if (!shards.empty() && shards.front()) {
      // The shard's position is read again for every tap, so the tap follows it if it has moved.
      TapScreen(ScriptedPlayer::ScreenOf(shards.front()->transform()->position()));
      // The count was below the limit on entry, so this line is written by the tap that reaches
      // it.
      if (bank->crackTapCount >= PiggyBank::kCrackTaps) steps_.push_back("piggy bank cracked after 3 taps");
      return true;
    }
  }
  if (const EndPiggyUI* piggy = end->EndPiggyUI.get(); Shown(piggy)) {
    // Put together before the tap, so it tells the amounts the person saw, not those the tap leads
    // to.
    const std::string state = "piggy panel: " + Money(play.moneyInPiggyCurrent) + " in the bank, fill " +
                              Money(play.piggyBankProgressCurrent) + " of " + Money(PiggyBank::Instance ? PiggyBank::Instance->piggyBankSize : 0);
    if (TapIfShown(piggy->piggyContinueButton.get(), state + "; empty table, continue")) return true;
    if (TapIfShown(piggy->piggyRewardFreeButton.get(), state + "; free top-up")) return true;
    if (TapIfShown(piggy->piggyRewardButton.get(), state + "; top-up with an ad")) return true;
  }
  if (const EndMoneyUI* money = end->EndMoneyUI.get(); Shown(money)) {
    const std::string state = "money panel: " + Money(play.moneyInPiggyCurrent);
    if (TapIfShown(money->moneyFreeRewardButton.get(), state + ", free multiplier")) return true;
    if (TapIfShown(money->moneyAdRewardButton.get(), state + ", multiplier with an ad")) return true;
  }
  if (const WorldWideUI* ranking = end->WorldWideUI.get(); Shown(ranking)) {
    const std::string climb = "ranking: from #" + std::to_string(ranking->oldRank) + " to #" +
                              std::to_string(DataManager::WorldWideRank()) + ", points " + Money(ranking->oldPoint) + " -> " +
                              Money(ranking->newPoint) + "; continue";
    if (ranking->Continuebutton && TapIfShown(ranking->Continuebutton->gameObject(), climb)) return true;
  }
  if (const EndGiftBoxUI* gift = end->EndGiftBoxUI.get(); Shown(gift)) {
    const std::string state = "gift box: step " + std::to_string(play.giftBoxProcessCurrent);
    if (TapIfShown(gift->giftBoxRewardButton.get(), state + ", full: claim with an ad")) return true;
    if (TapIfShown(gift->giftBoxGetNowRewardButton.get(), state + ", open now with an ad")) return true;
    if (TapIfShown(gift->giftBoxContinueAfterClaimButton.get(), state + ", continue home")) return true;
  }
  return false;
}

// The condition is tested before the clock, so one that already holds succeeds even with no time
// left. Ads are noted and answered between frames, as the game may be waiting for one to end.
bool ChainPlayer::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const float until = engine::Time::unscaledTime() + maxSeconds;
  while (!done()) {
    if (engine::Time::unscaledTime() >= until) return false;
    if (ads_) {
      for (const std::string& shown : ads_->TakeShown()) steps_.push_back("  ad: " + shown);
      ads_->Answer();
    }
    driver_.Step();
  }
  return true;
}

// The member pointer picks the button, so both fail-panel actions share one wait. Callers clear
// tapped_ first; a button still marked there would not be tapped again.
bool ChainPlayer::TapOnFailPanel(engine::Ref<engine::GameObject> EndFailUI::*button, const std::string& step,
                                 float maxSeconds) {
  // Looks the panel up afresh for each frame, since it may not exist yet when the wait begins.
  const auto ready = [button] {
    const UIGameEnd* end = engine::FindObjectOfType<UIGameEnd>(true);
    const EndFailUI* fail = end ? end->EndFailUI.get() : nullptr;
    return Shown(fail) && Ready((fail->*button).get());
  };
  if (!RunUntil(ready, maxSeconds)) return false;
  // Needs no null checks: the condition has just held and no frame has run since.
  const EndFailUI* fail = engine::FindObjectOfType<UIGameEnd>(true)->EndFailUI.get();
  return TapIfShown((fail->*button).get(), step);
}

// The limit applies to each of the two waits, so the call can take about twice maxSeconds.
bool ChainPlayer::TakeSecondChance(float maxSeconds) {
  steps_.clear();
  tapped_.clear();
  if (!TapOnFailPanel(&EndFailUI::addMoreCashButton, "fail panel: more cash with an ad", maxSeconds)) return false;
  const bool reopened = RunUntil(
      [] { return GamePlayManager::Instance && GamePlayManager::Instance->gameState == GameState::idle; }, maxSeconds);
  // RunUntil stops as soon as its condition holds, before collecting again, so ads that ended in
  // the last frame are picked up here.
  if (ads_) {
    for (const std::string& shown : ads_->TakeShown()) steps_.push_back("  ad: " + shown);
  }
  return reopened;
}

bool ChainPlayer::Retry(float maxSeconds) {
  steps_.clear();
  tapped_.clear();
  // Remembered before the tap: a retry counts as done once a different manager has taken its
  // place, and an empty Instance in between does not count.
  const engine::Ref<GamePlayManager> lost = GamePlayManager::Instance;
  if (!TapOnFailPanel(&EndFailUI::retryButton, "fail panel: retry", maxSeconds)) return false;
  return RunUntil([&lost] { return GamePlayManager::Instance && GamePlayManager::Instance != lost; }, maxSeconds);
}

bool ChainPlayer::PlayChain(float maxSeconds) {
  steps_.clear();
  tapped_.clear();
  const float until = engine::Time::unscaledTime() + maxSeconds;
  while (engine::Time::unscaledTime() < until) {
    // Checked before each step, so a call made outside the game scene succeeds at once with no
    // steps noted.
    if (engine::SceneManager::GetActiveScene().name != GamePlayManager::kGameScene) return true;
    // A tap has driven its own frames; a frame is added here only when there was nothing to tap.
    if (!Step()) driver_.Step();
  }
  return false;
}

}  // namespace headless
