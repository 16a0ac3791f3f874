#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/tutorial/tutorial_type.h"

class TutorialUI;

// Which of the first levels' hints are done, and the hand that shows them. Three hints count as
// done once enough levels are won, stored or not. A moving hint locks play while the hand waits
// to move. One per game scene: a later one removes its component. It installs the level's
// tutorial slots when it wakes.
class TutorialManager : public engine::Behaviour {
 public:
  static inline engine::Ref<TutorialManager> Instance;

  float waitTime = 0.8f;
  // The overlay that draws the hand; none draws nothing.
  engine::Ref<::TutorialUI> TutorialUI;

  // Whether the hint `type` is done: stored as done, or, for the progress hints, enough levels won.
  bool CheckTutorialCompleted(TutorialType type) const;
  // Stores the hint as done and hides the hand; nothing for a hint already done.
  void CompleteTutorial(TutorialType type);
  // Locks play, and after `waitTime` unlocks it and moves the hand from `start` to `end`.
  void StartTutorial(engine::Transform* start, engine::Transform* end);
  // The same hand without the lock.
  void StartTutorialWithoutGameState(engine::Transform* start, engine::Transform* end);
  // A tapping hand on `tap` after `waitTime`.
  void StartTutorial(engine::Transform* tap);
  // The stored key of a hint: "tutorialKey" followed by the hint's name.
  static std::string Key(TutorialType type);

  void Awake() override;

 private:
  engine::Coroutine MoveLater(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end, bool locked);
  engine::Coroutine TapLater(engine::Ref<engine::Transform> tap);
};
