/*
 * Starts one endlessly looping tween, so the pulse needs no work per frame.
 */
#include "game/screens/hand.h"

#include "engine/tween/tweens.h"

void Hand::Start() {
  if (!hand) hand = transform();
  engine::Tweens::Scale(hand.get(), endScaleValue, kPulseSeconds)
      .WithEase(engine::Ease::OutCubic)
      .WithLoops(-1, engine::LoopMode::Yoyo);
}
