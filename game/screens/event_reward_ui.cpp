/*
 * Runs the discount event and its on-screen timer. Start loads the duration from the active level,
 * and the time stands still until DiscountForAllITemButtonClick opens the time lock and starts the
 * discount in BucketManager. Update then counts down each frame and, at zero, closes the lock and
 * slides the timer out. Separately, ActivateRewardButtons can slide the offer's element in after
 * the level's delay.
 */
#include "game/screens/event_reward_ui.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/baskets/bucket_manager.h"
#include "game/level/level.h"
#include "game/level/level_manager.h"

namespace {
const Level* PlayedLevel() { return LevelManager::Instance ? LevelManager::Instance->ActiveLevel() : nullptr; }
}  // namespace

void EventRewardUI::Awake() {
  if (!Instance) Instance = this;
}

void EventRewardUI::Start() {
  const Level* level = PlayedLevel();
  discountEventTime = level ? level->discountForAllItemsDurationTime : 0.0f;
  if (discountEventTimeTxt) {
    char text[32];
    // %g drops trailing zeros: 30 shows as "30" and 7.5 as "7.5".
    std::snprintf(text, sizeof text, "%g", discountEventTime);
    discountEventTimeTxt->SetText(text);
  }
}

engine::Transform* EventRewardUI::TimerElement() const {
  return discountEventTimeTxt ? discountEventTimeTxt->transform()->parent() : nullptr;
}

// Moves only the horizontal position, so the height of the place marker does not matter. A missing
// element or marker means no move.
void EventRewardUI::SlideTo(engine::Transform* element, const engine::Ref<engine::Transform>& place) {
  if (!element || !place) return;
  engine::Tweens::MoveAxis(element, engine::Axis::X, place->position().x, kSlideSeconds).WithEase(engine::Ease::OutCirc);
}

void EventRewardUI::DiscountForAllITemButtonClick() {
  if (discountEventButtonLock) return;
  // Nothing in this class clears this lock, which is what limits the event to one start; the time
  // lock opened next only lets Update count.
  discountEventButtonLock = true;
  discounEventTimeLock = false;
  SlideTo(TimerElement(), activePos);
  if (discountForAllItem) discountForAllItem->gameObject()->SetActive(false);
  const Level* level = PlayedLevel();
  if (BucketManager::Instance && level) BucketManager::Instance->StartDiscountAllItemsEvent(level->discountPercentage);
}

void EventRewardUI::Update() {
  if (discounEventTimeLock) return;
  discountEventTime -= engine::Time::deltaTime();
  DisplayTime(discountEventTime);
  if (discountEventTime <= 0) {
    // Stops the countdown, so the slide out starts once and not on every later frame.
    discounEventTimeLock = true;
    SlideTo(TimerElement(), deactivePos);
  }
}

std::string EventRewardUI::TimeText(float seconds) {
  // Adding 1 before rounding down keeps a started second on show: 59.2 gives "01:00" and 0.4 gives
  // "00:01". Just below zero, -0.01 gives "00:00".
  const int total = static_cast<int>(std::floor(seconds + 1));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", total / 60, total % 60);
  return text;
}

void EventRewardUI::DisplayTime(float seconds) {
  if (discountEventTimeTxt) discountEventTimeTxt->SetText(TimeText(seconds));
}

void EventRewardUI::ActivateRewardButtons() {
  const Level* level = PlayedLevel();
  // Does nothing without an active level or when the level does not offer the discount.
  if (level && level->isDiscountForAllItems) ActivateAfterTime(discountForAllItem.get(), level->discountForAllItemsActivatingTime);
}

void EventRewardUI::ActivateAfterTime(engine::Transform* element, float seconds) {
  StartCoroutine(SlideInLater(element, seconds));
}

// Takes the element as a Ref, not a raw pointer, because it may be destroyed during the wait; the
// test afterwards then skips the slide.
engine::Coroutine EventRewardUI::SlideInLater(engine::Ref<engine::Transform> element, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (element) SlideTo(element.get(), activePos);
}

void EventRewardUI::DeactivateRewardButton(engine::Transform* element) { SlideTo(element, deactivePos); }

void EventRewardUI::DeactivateAllButtons() { DeactivateRewardButton(discountForAllItem.get()); }
