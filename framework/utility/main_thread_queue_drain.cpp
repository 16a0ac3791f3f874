/*
 * After a frame's Update, runs the callbacks waiting in ThreadUtility's queue unless an active
 * frame host makes it stand down.
 */
#include "framework/utility/main_thread_queue_drain.h"

#include "framework/utility/thread_utility.h"

namespace Tessarin::Utility {

MainThreadQueueDrain& MainThreadQueueDrain::Current() {
  return ::engine::Engine::Current().GetSystem<MainThreadQueueDrain>();
}

void MainThreadQueueDrain::OnAfterUpdate() {
  if (!isStandingDown()) ThreadUtility::InvokeAwaitingCallbacks();
}

}  // namespace Tessarin::Utility
