#pragma once

#include <string>
#include <vector>

#include "platform/android/bridge/java_value.h"

namespace platform::android {

// The listener a web page's Java class reports to, with the events the page sent before it had
// one. The app shows a page first and sets its listener right after, so a phone that answers at
// once keeps the page's first events until the listener arrives instead of losing them. Not
// thread-safe: the owning class guards it with its own lock.
class HeldListener {
 public:
  struct Event {
    std::string adId;
    std::string eventId;
    std::string data;
  };

  // Sets the listener (a null one holds events again); returns the events held until now,
  // oldest first, for the owner to deliver.
  std::vector<Event> Set(JavaValue listener);
  // The listener to deliver `event` to; null when none is set, in which case the event is held.
  JavaValue TakeOrHold(Event event);
  bool isSet() const { return !listener_.isNull(); }

 private:
  JavaValue listener_ = JavaValue::Null();
  std::vector<Event> held_;
};

}  // namespace platform::android
