#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

// The glow that sweeps across a rewarded-offer button, left to right once a second after the
// first sweep. In review mode the button is hidden instead, at every showing, whichever panel
// shows it: no rewarded offer is shown to a store reviewer.
class RewardButtonController : public engine::Behaviour {
 public:
  static constexpr float kSweepSeconds = 1;
  static constexpr float kPauseSeconds = 1;
  static constexpr float kOutOfView = 150;

  engine::Ref<engine::RectTransform> glowRectangle;
  engine::Ref<engine::Button> rewardButton;
  engine::Sequence glowSequence;

  // Makes the glow under the button, as tall as the button, out of view at its left.
  virtual void CalculateGlowPos();
  void StartDoTween();

  // Hides the button again in review mode, in the same call that showed it.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  float startX_ = 0;
};
