/*
 * Keeps timed callbacks as entries with a due time and a cancel flag shared with the caller's
 * Handle. Start adds the entry on the main thread, and OnAfterUpdate takes out what is due and
 * runs it.
 */
#include "framework/utility/realtime_timer.h"

#include "engine/core/exception_boundary.h"
#include "engine/core/time.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::Utility {

RealtimeTimer::Handle RealtimeTimer::Start(double seconds, std::function<void()> callback) {
  if (!::engine::Engine::TryCurrent()) {
    Log::Warning("No engine runs: a timed wait cannot be started.");
    return {};
  }
  // Made before the hand-over, so a Cancel works even while the entry is still waiting to be
  // added.
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  if (::engine::Engine::IsMainThread()) {
    ::engine::Engine::Current().GetSystem<RealtimeTimer>().Add(seconds, cancelled, std::move(callback));
  } else {
    ThreadUtility::ExecuteOnMainThread([seconds, cancelled, callback = std::move(callback)]() mutable {
      // Checked again because the engine may have ended before this queued call runs.
      if (auto* engine = ::engine::Engine::TryCurrent()) {
        engine->GetSystem<RealtimeTimer>().Add(seconds, cancelled, std::move(callback));
      }
    });
  }
  return Handle(std::move(cancelled));
}

void RealtimeTimer::Add(double seconds, std::shared_ptr<std::atomic<bool>> cancelled, std::function<void()> callback) {
  entries_.push_back({::engine::Time::unscaledTimeAsDouble() + seconds, std::move(cancelled), std::move(callback)});
}

void RealtimeTimer::OnAfterUpdate() {
  const double now = ::engine::Time::unscaledTimeAsDouble();
  // Due entries leave the list before their callbacks run, since a callback may call Start and
  // grow entries_.
  std::vector<Entry> due;
  std::erase_if(entries_, [&](Entry& entry) {
    if (entry.cancelled->load()) return true;
    if (entry.dueTime > now) return false;
    due.push_back(std::move(entry));
    return true;
  });
  for (Entry& entry : due) {
    // Tested again here, so a callback can still cancel a later one due in the same frame.
    if (!entry.cancelled->exchange(true)) ::engine::CallGuarded(entry.callback);
  }
}

}  // namespace Tessarin::Utility
