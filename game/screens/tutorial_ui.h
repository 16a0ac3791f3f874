#pragma once

#include <glm/glm.hpp>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// The overlay that draws the tutorial's pointing hand over the screen: a hand moving from one
// place to another, tapping a button or rubbing to and fro, over a dimming background for the
// moving hand. Places in the world are shown where the main camera sees them; UI elements
// where they are. It installs the home scene's tutorial slots (`HomeTutorialHooks`) when it
// wakes.
class TutorialUI : public engine::Behaviour {
 public:
  static constexpr float kMoveSeconds = 1;
  static constexpr float kTapScale = 1.25f;
  static constexpr float kTapSeconds = 0.5f;

  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> bg;
  engine::Ref<engine::Camera> mainCam;
  // Read by the home camera; no step of the game sets it.
  bool RoomBoxTutorialStart = false;
  // The scratch gesture is showing.
  bool FirstScratchStarted = false;

  // From the screen point of `start` to that of `end` in 1 s, again and again.
  void MoveHand(engine::Transform* start, engine::Transform* end);
  // Pulses on `target` (a UI element) until the hint is completed.
  void TapHand(engine::Transform* target);
  // Has no effect.
  void WorldPosTapHand(glm::vec3 position);
  // From `start` to `end` (UI elements) and back, 1 s each way, until completed.
  void ScratchHand(engine::Transform* start, engine::Transform* end);
  // Stops the hand and hides it with the background.
  void CompleteTutorial();

  void Awake() override;
  void Start() override;

 private:
  glm::vec3 ScreenPointOf(const engine::Transform& world) const;
  void ShowHand();
};
