/*
 * Makes a timer awaitable: its callback keeps a copy of the completion source and finishes the
 * task when the time is up.
 */
#include "crosspromo/targets/realtime_delay.h"

#include "framework/utility/realtime_timer.h"
#include "framework/utility/task_completion_source.h"

namespace Tessarin::CrossPromo {

Utility::Task<bool> DelayRealtime(double seconds) {
  Utility::TaskCompletionSource<bool> elapsed;
  Utility::RealtimeTimer::Start(seconds, [elapsed] { elapsed.TrySetResult(true); });
  return elapsed.task();
}

}  // namespace Tessarin::CrossPromo
