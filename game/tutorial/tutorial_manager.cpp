/*
 * Decides which tutorial hints are over and shows the hand for the others after a delay. Level
 * code reaches it through the hook slots filled in Awake; completion is kept as one stored flag
 * per hint, and the drawing is left to TutorialUI.
 */
#include "game/tutorial/tutorial_manager.h"

#include "engine/core/lifetime.h"
#include "game/level/game_play_manager.h"
#include "game/level/game_state.h"
#include "game/level/level_hooks.h"
#include "game/player/data_manager.h"
#include "game/player/stored_keys.h"
#include "game/screens/tutorial_ui.h"

namespace {

// These names end the stored keys, so changing a spelling loses the completion flags already saved
// under it.
const char* NameOf(TutorialType type) {
  switch (type) {
    case TutorialType::FirstMoneyThrow: return "FirstMoneyThrow";
    case TutorialType::FirstCouponThrow: return "FirstCouponThrow";
    case TutorialType::FirstFlyReward: return "FirstFlyReward";
    case TutorialType::OrganizeButton: return "OrganizeButton";
    case TutorialType::Achievent30Seconds: return "Achievent30Seconds";
  }
  return "";
}

// With no GamePlayManager the state reads as idle, which makes a locked MoveLater stop without
// showing the hand.
GameState StateNow() { return GamePlayManager::Instance ? GamePlayManager::Instance->gameState : GameState::idle; }

void SetState(GameState state) {
  if (GamePlayManager::Instance) GamePlayManager::Instance->ChangeGameState(state);
}

}  // namespace

std::string TutorialManager::Key(TutorialType type) { return std::string(StoredKeys::TutorialKey) + NameOf(type); }

void TutorialManager::Awake() {
  // A second copy leaves before the slots are filled, so the hooks keep calling the first one.
  if (Instance) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
  LevelHooks::Tutorial& slots = LevelHooks::Current().tutorial;
  slots.isCompleted.Install(*this, [this](TutorialType type) { return CheckTutorialCompleted(type); });
  slots.start.Install(*this, [this](engine::Transform* from, engine::Transform* to) { StartTutorial(from, to); });
  slots.complete.Install(*this, [this](TutorialType type) { CompleteTutorial(type); });
  slots.hide.Install(*this, [this] {
    if (TutorialUI) TutorialUI->CompleteTutorial();
  });
}

// Wins count even with no flag stored: FirstFlyReward is over at 3 won levels, while at 2 the flag
// decides.
bool TutorialManager::CheckTutorialCompleted(TutorialType type) const {
  // The progress hints are over once enough levels are won; before that, once completed.
  const int won = WonLevelCount();
  const bool stored = DataManager::GetFlag(Key(type), false);
  switch (type) {
    case TutorialType::FirstFlyReward: return won > 2 || stored;
    case TutorialType::FirstCouponThrow: return won > 3 || stored;
    case TutorialType::FirstMoneyThrow: return won > 0 || stored;
    default: return stored;
  }
}

void TutorialManager::CompleteTutorial(TutorialType type) {
  // A hint already over, by flag or by wins, returns here without a write or a call to TutorialUI;
  // the hide slot calls it regardless.
  if (CheckTutorialCompleted(type)) return;
  DataManager::SetFlag(Key(type), true);
  if (TutorialUI) TutorialUI->CompleteTutorial();
}

void TutorialManager::StartTutorial(engine::Transform* start, engine::Transform* end) {
  // Set before the coroutine, because MoveLater shows the hand only if the state is still start
  // after the wait.
  SetState(GameState::start);
  StartCoroutine(MoveLater(start, end, true));
}

void TutorialManager::StartTutorialWithoutGameState(engine::Transform* start, engine::Transform* end) {
  StartCoroutine(MoveLater(start, end, false));
}

void TutorialManager::StartTutorial(engine::Transform* tap) { StartCoroutine(TapLater(tap)); }

// The transforms are held as Ref because they may be destroyed during the wait; they are tested
// again before use.
engine::Coroutine TutorialManager::MoveLater(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end,
                                             bool locked) {
  co_await engine::WaitForSeconds(waitTime);
  // Whatever changed the state meanwhile (the level ended, another lock) keeps it, and the
  // hint it was for is over.
  if (locked) {
    if (StateNow() != GameState::start) co_return;
    // The lock is released before the targets are tested, so a vanished target cannot leave the
    // game in start.
    SetState(GameState::idle);
  }
  if (TutorialUI && start && end) TutorialUI->MoveHand(start.get(), end.get());
}

// Takes no lock, so the game state neither changes nor stops the tap hint.
engine::Coroutine TutorialManager::TapLater(engine::Ref<engine::Transform> tap) {
  co_await engine::WaitForSeconds(waitTime);
  if (TutorialUI && tap) TutorialUI->TapHand(tap.get());
}
