#include "platform/vendors/vendor_callback_queue.h"

#include <algorithm>

#include "engine/core/exception_boundary.h"
#include "engine/core/time.h"

namespace platform::vendors {

void VendorCallbackQueue::Post(std::function<void()> callback, double delaySeconds) {
  pending_.push_back({std::move(callback), engine::Time::frameCount(),
                      engine::Time::unscaledTimeAsDouble() + std::max(0.0, delaySeconds)});
}

std::size_t VendorCallbackQueue::pendingCount() const {
  return pending_.size();
}

void VendorCallbackQueue::OnFrameStart() {
  const int frame = engine::Time::frameCount();
  // A little slack so a delay of n frames' worth of time is not lost to float rounding.
  const double now = engine::Time::unscaledTimeAsDouble() + 1e-6;
  // Taken out first: what the callbacks post waits for a later frame.
  std::vector<std::function<void()>> due;
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return p.postedFrame < frame && p.dueTime <= now;
  });
  for (auto it = pending_.begin(); it != firstLater; ++it) due.push_back(std::move(it->callback));
  pending_.erase(pending_.begin(), firstLater);
  for (auto& callback : due) engine::CallGuarded(callback);
}

VendorCallbackQueue& VendorCallbackQueue::Current() {
  return engine::Engine::Current().GetSystem<VendorCallbackQueue>();
}

}  // namespace platform::vendors
