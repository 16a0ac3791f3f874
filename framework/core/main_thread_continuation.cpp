/*
 * Chooses between calling a continuation in place and queueing it; an empty one is dropped.
 */
#include "framework/core/main_thread_continuation.h"

#include "engine/core/engine.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin {

void ContinueOnMainThread(std::function<void()> next) {
  if (!next) return;
  // The thread check is made only when an engine exists.
  if (!::engine::Engine::TryCurrent() || ::engine::Engine::IsMainThread()) {
    next();
    return;
  }
  Utility::ThreadUtility::ExecuteOnMainThread(std::move(next));
}

}  // namespace Tessarin
