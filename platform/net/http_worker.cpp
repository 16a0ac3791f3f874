/*
 * Drives HTTP transfers on one libcurl multi handle from a single loop. Callers put a transfer in
 * incoming_ or set a flag under mutex_, then wake the poll. Run() takes both under one lock,
 * passes new transfers through Begin() into active_ and lets libcurl advance them. Done, cancelled
 * and inactive transfers leave active_ through Release() and reach Finish(), which hands the
 * response to the completion. After Stop(), Run() ends whatever is left as cancelled.
 */
#include "platform/net/http_worker.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include "engine/core/exception_boundary.h"
#include "platform/net/http_transfer.h"

namespace platform {

namespace {

// How long an idle worker sleeps when libcurl has no timer running; new work wakes it early.
constexpr int kIdleWaitMs = 1000;
constexpr const char* kCancelledText = "The request was cancelled";

void InitCurlOnce() {
  static std::once_flag once;
  // If the initialization throws, call_once leaves the flag unset, so the next worker tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

}  // namespace

HttpWorker::HttpWorker(bool followRedirects) : followRedirects_(followRedirects) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl cannot create a multi handle");
}

HttpWorker::~HttpWorker() {
  // Run() has finished every transfer by now; a worker that never ran has none on the handle.
  active_.clear();
  curl_multi_cleanup(multi_);
}

HttpRequestHandle HttpWorker::Enqueue(HttpRequest request, HttpCompletion onComplete,
                                      HttpProgress onProgress) {
  auto control = std::make_shared<HttpRequestControl>();
  // A weak reference, so a request handle its caller keeps does not keep the worker alive. It is
  // empty unless a shared_ptr owns the worker.
  control->worker = weak_from_this();
  auto transfer = std::make_unique<HttpTransfer>(std::move(request), std::move(onComplete),
                                                 std::move(onProgress), control);
  {
    std::lock_guard lock(mutex_);
    // Run() reads stopping_ under the same mutex before its last swap, so a transfer is either
    // queued in time for that swap or refused here; none is stranded in incoming_.
    if (!stopping_) {
      incoming_.push_back(std::move(transfer));
    }
  }
  // Still set only when the queue refused it. It ends outside the lock, so its completion, which
  // runs on the calling thread, may call Enqueue() again without a deadlock.
  if (transfer) {
    // Started by a callback while the client shuts down.
    End(std::move(transfer), HttpOutcome::Cancelled, kCancelledText);
  } else {
    Wake();
  }
  return HttpRequestHandle(std::move(control));
}

void HttpWorker::NoteCancel() {
  {
    std::lock_guard lock(mutex_);
    cancelNoted_ = true;
  }
  Wake();
}

void HttpWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
}

// libcurl allows this call from any thread. A wake-up sent while the loop is not polling makes the
// next poll return at once, so work queued after the swap in Run() does not wait.
void HttpWorker::Wake() { curl_multi_wakeup(multi_); }

void HttpWorker::Run() {
  for (;;) {
    std::vector<std::unique_ptr<HttpTransfer>> fresh;
    bool cancelled = false;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      fresh.swap(incoming_);
      cancelled = std::exchange(cancelNoted_, false);
    }
    // Starting these first puts them in active_, so the sweep for a noted cancel covers them too.
    for (auto& transfer : fresh) Begin(std::move(transfer));
    if (cancelled) FinishCancelled();

    int running = 0;
    curl_multi_perform(multi_, &running);
    FinishDone();
    FinishInactive();
    curl_multi_poll(multi_, nullptr, 0, WaitMilliseconds(), nullptr);
  }

  std::vector<std::unique_ptr<HttpTransfer>> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(incoming_);
  }
  // Completions run only once active_ is empty and the mutex is released. One that enqueues again
  // meets stopping_ and has its request cancelled at once.
  for (auto& [easy, transfer] : active_) {
    curl_multi_remove_handle(multi_, easy);
    left.push_back(std::move(transfer));
  }
  active_.clear();
  for (auto& transfer : left) {
    End(std::move(transfer), HttpOutcome::Cancelled, kCancelledText);
  }
}

void HttpWorker::Begin(std::unique_ptr<HttpTransfer> transfer) {
  if (transfer->control().state.load() == HttpRequestState::Cancelling) {
    End(std::move(transfer), HttpOutcome::Cancelled, kCancelledText);
    return;
  }
  if (auto failed = transfer->Prepare(followRedirects_)) {
    Finish(std::move(transfer), std::move(*failed));
    return;
  }
  if (const CURLMcode code = curl_multi_add_handle(multi_, transfer->easy()); code != CURLM_OK) {
    End(std::move(transfer), HttpOutcome::TransportError, curl_multi_strerror(code));
    return;
  }
  HttpRequestState queued = HttpRequestState::Queued;
  // A Cancel() in the meantime leaves the state at Cancelling; the next sweep ends it.
  transfer->control().state.compare_exchange_strong(queued, HttpRequestState::Running);
  CURL* easy = transfer->easy();
  // Keyed by the easy handle because libcurl's done messages carry it, which is how FinishDone()
  // finds the owner.
  active_.emplace(easy, std::move(transfer));
}

void HttpWorker::FinishCancelled() {
  // Collected first, since Release() erases from active_ and would invalidate the iterator of a
  // loop over it.
  std::vector<CURL*> cancelled;
  for (const auto& [easy, transfer] : active_) {
    if (transfer->control().state.load() == HttpRequestState::Cancelling) cancelled.push_back(easy);
  }
  for (CURL* easy : cancelled) {
    auto transfer = Release(easy);
    End(std::move(transfer), HttpOutcome::Cancelled, kCancelledText);
  }
}

void HttpWorker::FinishDone() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Copied before Release(), because removing the easy handle from the multi handle invalidates
    // the message.
    const CURLcode code = message->data.result;
    auto transfer = Release(message->easy_handle);
    if (!transfer) continue;
    HttpResponse response = transfer->Conclude(code);
    Finish(std::move(transfer), std::move(response));
  }
}

void HttpWorker::FinishInactive() {
  const auto now = HttpTransfer::Clock::now();
  std::vector<CURL*> expired;
  for (const auto& [easy, transfer] : active_) {
    const auto deadline = transfer->inactivityDeadline();
    if (deadline && now >= *deadline) expired.push_back(easy);
  }
  for (CURL* easy : expired) {
    auto transfer = Release(easy);
    const auto limit = transfer->inactivityTimeout().count();
    End(std::move(transfer), HttpOutcome::TimedOut,
        "Nothing was sent or received for " + std::to_string(limit) + " ms");
  }
}

// The earliest of libcurl's timer, the idle limit and the inactivity deadlines. With a libcurl
// timer of 2500 ms the wait starts at 1000; a deadline 200.3 ms away lowers it to 201, and one
// already past gives 0. Rounding up keeps the poll from waking just before the deadline and
// finding nothing expired.
int HttpWorker::WaitMilliseconds() const {
  long curlWait = -1;
  curl_multi_timeout(multi_, &curlWait);
  int wait = curlWait < 0 ? kIdleWaitMs : static_cast<int>(std::min<long>(curlWait, kIdleWaitMs));
  const auto now = HttpTransfer::Clock::now();
  for (const auto& [easy, transfer] : active_) {
    if (const auto deadline = transfer->inactivityDeadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
      wait = std::clamp(static_cast<int>(left), 0, wait);
    }
  }
  return wait;
}

std::unique_ptr<HttpTransfer> HttpWorker::Release(CURL* easy) {
  const auto found = active_.find(easy);
  if (found == active_.end()) return nullptr;
  auto transfer = std::move(found->second);
  active_.erase(found);
  curl_multi_remove_handle(multi_, easy);
  return transfer;
}

void HttpWorker::End(std::unique_ptr<HttpTransfer> transfer, HttpOutcome outcome, std::string error) {
  // Built in its own statement: Finish() takes the transfer by value and argument order is
  // unspecified, so in one call the move could come before Conclude().
  HttpResponse response = transfer->Conclude(outcome, std::move(error));
  Finish(std::move(transfer), std::move(response));
}

void HttpWorker::Finish(std::unique_ptr<HttpTransfer> transfer, HttpResponse response) {
  // One atomic step sets Finished and tells whether a cancel came first.
  const HttpRequestState before = transfer->control().state.exchange(HttpRequestState::Finished);
  // Once Cancel() has succeeded, the outcome is Cancelled whatever else happened since.
  if (before == HttpRequestState::Cancelling && response.outcome != HttpOutcome::Cancelled) {
    response.outcome = HttpOutcome::Cancelled;
    response.error = kCancelledText;
  }
  // The completion is moved out so that the transfer can be destroyed before the callback runs.
  HttpCompletion onComplete = transfer->TakeCompletion();
  transfer.reset();
  if (onComplete) engine::CallGuarded([&] { onComplete(std::move(response)); });
}

}  // namespace platform
