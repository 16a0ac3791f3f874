#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

// The discount event's timer: once the event starts (from an event pickup), every basket of the
// level sells at the level's discount while the timer slides in and counts the event's time
// down. The event runs at most once per level play.
class EventRewardUI : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.5f;
  // The first one created.
  static inline engine::Ref<EventRewardUI> Instance;

  // Horizontal places of a shown and a hidden element.
  engine::Ref<engine::Transform> activePos;
  engine::Ref<engine::Transform> deactivePos;
  engine::Ref<engine::Transform> discountForAllItem;
  // Its parent is the timer element.
  engine::Ref<engine::Text> discountEventTimeTxt;
  bool discountEventButtonLock = false;
  bool discounEventTimeLock = true;
  float discountEventTime = 0;

  // Starts the discount for every basket's item and its timer; a second start while one runs does
  // nothing.
  void DiscountForAllITemButtonClick();
  // "mm:ss" of the time left, counted up to the next whole second.
  void DisplayTime(float seconds);
  static std::string TimeText(float seconds);
  void ActivateRewardButtons();
  void ActivateAfterTime(engine::Transform* element, float seconds);
  void DeactivateRewardButton(engine::Transform* element);
  void DeactivateAllButtons();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Transform* TimerElement() const;
  void SlideTo(engine::Transform* element, const engine::Ref<engine::Transform>& place);
  engine::Coroutine SlideInLater(engine::Ref<engine::Transform> element, float seconds);
};
