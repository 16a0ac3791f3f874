#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

class HttpWorker;

enum class HttpRequestState {
  Queued,      // waiting for the worker to start it
  Running,     // on the wire
  Cancelling,  // cancelled; its Cancelled outcome is on the way
  Finished,    // its outcome was delivered (or is being delivered)
};

// What a handle and the worker share about one request.
struct HttpRequestControl {
  std::atomic<HttpRequestState> state{HttpRequestState::Queued};
  std::weak_ptr<HttpWorker> worker;
};

// Refers to one started request. Copies refer to the same request; any thread may use them,
// also after the client is gone.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  // Made by the worker for the request it queued.
  explicit HttpRequestHandle(std::shared_ptr<HttpRequestControl> control)
      : control_(std::move(control)) {}

  // An empty handle reads as Finished.
  HttpRequestState state() const;
  bool finished() const { return state() == HttpRequestState::Finished; }

  // Returns true when this call cancelled the request: its one outcome is then Cancelled.
  // False when it had already finished or was cancelled before.
  bool Cancel();

  // False for a default-made handle, which refers to no request.
  explicit operator bool() const { return control_ != nullptr; }

 private:
  std::shared_ptr<HttpRequestControl> control_;
};

}  // namespace platform
