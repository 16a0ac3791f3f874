/*
 * Reads and cancels a request through the atomic state it shares with the worker.
 */
#include "platform/net/http_request_handle.h"

#include "platform/net/http_worker.h"

namespace platform {

HttpRequestState HttpRequestHandle::state() const {
  return control_ ? control_->state.load() : HttpRequestState::Finished;
}

bool HttpRequestHandle::Cancel() {
  if (!control_) return false;
  HttpRequestState current = control_->state.load();
  while (current == HttpRequestState::Queued || current == HttpRequestState::Running) {
    // A failed exchange reloads `current`, so the loop ends once another thread has cancelled or
    // finished the request.
    if (control_->state.compare_exchange_weak(current, HttpRequestState::Cancelling)) {
      if (auto worker = control_->worker.lock()) worker->NoteCancel();
      return true;
    }
  }
  return false;
}

}  // namespace platform
