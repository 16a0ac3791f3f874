#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/http_callbacks.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_handle.h"

namespace platform {

class HttpTransfer;

// The libcurl multi handle of one client and the loop that drives it. Run() is the worker
// thread's body; the other public calls may come from any thread. Only the worker thread
// touches libcurl, apart from waking it.
class HttpWorker : public std::enable_shared_from_this<HttpWorker> {
 public:
  // Makes the multi handle; `followRedirects` is the default of requests that do not say.
  explicit HttpWorker(bool followRedirects);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // Hands the request to the worker thread; once stopping, it ends as Cancelled on the caller's
  // thread before Enqueue returns.
  HttpRequestHandle Enqueue(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress);
  // A handle was cancelled: the worker looks for it on its next turn.
  void NoteCancel();
  // Ends Run(): everything not finished by then ends as cancelled.
  void Stop();
  // The worker thread's loop; returns after Stop, once every transfer has its outcome.
  void Run();

 private:
  void Begin(std::unique_ptr<HttpTransfer> transfer);
  void FinishCancelled();
  void FinishDone();
  void FinishInactive();
  int WaitMilliseconds() const;
  void End(std::unique_ptr<HttpTransfer> transfer, HttpOutcome outcome, std::string error);
  // Delivers the one outcome of a transfer that is off the multi handle.
  void Finish(std::unique_ptr<HttpTransfer> transfer, HttpResponse response);
  std::unique_ptr<HttpTransfer> Release(CURL* easy);
  void Wake();

  const bool followRedirects_;
  CURLM* multi_ = nullptr;

  std::mutex mutex_;
  std::vector<std::unique_ptr<HttpTransfer>> incoming_;  // guarded by mutex_
  bool cancelNoted_ = false;                              // guarded by mutex_
  bool stopping_ = false;                                 // guarded by mutex_

  // The worker thread's own: the transfers on the multi handle.
  std::unordered_map<CURL*, std::unique_ptr<HttpTransfer>> active_;
};

}  // namespace platform
