/*
 * Hands events to the listener once one is set; until then it queues them, and setting a listener
 * empties the queue.
 */
#include "platform/android/device/held_listener.h"

#include <utility>

namespace platform::android {

std::vector<HeldListener::Event> HeldListener::Set(JavaValue listener) {
  listener_ = std::move(listener);
  if (listener_.isNull()) return {};
  return std::exchange(held_, {});
}

JavaValue HeldListener::TakeOrHold(Event event) {
  if (listener_.isNull()) held_.push_back(std::move(event));
  return listener_;
}

}  // namespace platform::android
