#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"

namespace Vexta {

// The bound on a full-screen ad that reports neither its close nor a failure. A pacing
// mechanism calls Await when it hands a show on and passes each result of the show through
// TakeResult. When the bound passes first (real time, so it runs while the game's time stands
// still), a warning is logged and `expired` runs, in which the mechanism ends the show as a
// failure; a result that arrives after that is dropped. The bound is the local parameter
// "fullscreen_ad_timeout_seconds" (120 s when absent, unparsable or not above 0), read at each
// Await. Main thread; it belongs to its owner and stops with it.
class FullscreenAdTimeout {
 public:
  static constexpr const char* TimeoutWarning = "{0} :: the ad on {1} reported no close in {2} s; it ends as a failure";
  static constexpr const char* LateResultLog = "{0} :: a result after the time-out is dropped";

  // A bound whose coroutines run on `owner`.
  explicit FullscreenAdTimeout(engine::Behaviour& owner) : owner_(owner) {}

  // Starts the bound for a show on `placement`, replacing a running one.
  void Await(const std::string& placement, std::function<void()> expired);
  // Whether a result is to be passed on: true for the awaited show's result (the bound stops)
  // and for results while nothing is awaited; false for one after the bound passed, until the
  // next Await.
  bool TakeResult();
  bool awaiting() const { return awaiting_; }

  // The bound in seconds, read from the local parameters now.
  static float Seconds();

 private:
  engine::Coroutine Run(float seconds, std::string placement, std::function<void()> expired);

  engine::Behaviour& owner_;
  engine::CoroutineHandle handle_;
  bool awaiting_ = false;  // set by Await, cleared by TakeResult and when the bound passes
  bool expired_ = false;   // set when the bound passes, cleared by Await
};

}  // namespace Vexta
