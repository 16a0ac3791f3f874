/*
 * Drives a single hand transform through looping tweens, one gesture at a time. Each gesture
 * checks its transforms, has ShowHand stop the previous tween, places the hand and starts an
 * endless loop that runs until CompleteTutorial or the next gesture. Other code reaches it through
 * the slots filled in Awake.
 */
#include "game/screens/tutorial_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/home/home_tutorial_hooks.h"

void TutorialUI::Awake() {
  HomeTutorialHooks& hooks = HomeTutorialHooks::Current();
  hooks.worldPosTapHand.Install(*this, [this](glm::vec2 screenPoint) { WorldPosTapHand({screenPoint, 0.0f}); });
  hooks.completeTutorial.Install(*this, [this] { CompleteTutorial(); });
  hooks.roomBoxTutorialStarted.Install(*this, [this] { return RoomBoxTutorialStart; });
  hooks.firstScratchStarted.Install(*this, [this] { return FirstScratchStarted; });
  hooks.completeFirstScratch.Install(*this, [this] {
    // CompleteTutorial leaves this flag alone, so the slot that ends the scratch hint clears it
    // here.
    FirstScratchStarted = false;
    CompleteTutorial();
  });
  hooks.scratchHand.Install(*this, [this](engine::Transform* from, engine::Transform* to) { ScratchHand(from, to); });
}

void TutorialUI::Start() {
  mainCam = engine::Camera::main();
  if (hand) hand->gameObject()->SetActive(false);
  if (bg) bg->gameObject()->SetActive(false);
}

// Falls back to the current main camera while mainCam is unset, and to the plain world position
// when there is no camera. Depth is dropped because the hand lies flat on the screen.
glm::vec3 TutorialUI::ScreenPointOf(const engine::Transform& world) const {
  const engine::Camera* camera = mainCam ? mainCam.get() : engine::Camera::main();
  if (!camera) return world.position();
  const glm::vec3 screen = camera->WorldToScreenPoint(world.position());
  return {screen.x, screen.y, 0.0f};
}

// An endless tween left from an earlier gesture would fight the new one over the hand, so it is
// killed first. Callers have already checked that the hand exists.
void TutorialUI::ShowHand() {
  engine::Tweens::Kill(hand.get());
  hand->gameObject()->SetActive(true);
}

void TutorialUI::MoveHand(engine::Transform* start, engine::Transform* end) {
  if (!hand || !start || !end) return;
  ShowHand();
  if (bg) bg->gameObject()->SetActive(true);
  hand->SetPosition(ScreenPointOf(*start));
  // Both screen points are worked out once, at the call; the loop does not follow a camera that
  // moves afterwards.
  engine::Tweens::Move(hand.get(), ScreenPointOf(*end), kMoveSeconds).WithLoops(-1);
}

void TutorialUI::TapHand(engine::Transform* target) {
  if (!hand || !target) return;
  ShowHand();
  // The hand goes under the target only while it is placed and scaled, then returns to this
  // overlay.
  hand->SetParent(target, false);
  hand->SetPosition(target->position());
  hand->SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::Scale(hand.get(), kTapScale, kTapSeconds)
      .WithEase(engine::Ease::OutCubic)
      .WithLoops(-1, engine::LoopMode::Yoyo);
  hand->SetParent(transform(), true);
}

void TutorialUI::WorldPosTapHand(glm::vec3) {}

void TutorialUI::ScratchHand(engine::Transform* start, engine::Transform* end) {
  if (!hand || !start || !end) return;
  ShowHand();
  hand->SetPosition(start->position());
  engine::Tweens::Move(hand.get(), end->position(), kMoveSeconds).WithLoops(-1, engine::LoopMode::Yoyo);
  // Set only after the checks above, so a missing hand or end point does not count as a started
  // scratch.
  FirstScratchStarted = true;
}

void TutorialUI::CompleteTutorial() {
  if (hand) {
    engine::Tweens::Kill(hand.get());
    hand->SetParent(transform(), true);
    // A killed pulse can stop at any size up to 1.25, so the scale is put back for the next
    // gesture.
    hand->SetLocalScale(glm::vec3(1.0f));
    hand->gameObject()->SetActive(false);
  }
  if (bg) bg->gameObject()->SetActive(false);
}
