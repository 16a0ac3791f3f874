#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/http_callbacks.h"
#include "platform/net/http_request.h"
#include "platform/net/http_request_handle.h"
#include "platform/net/http_response.h"

namespace platform {

class HttpWorker;

struct HttpClientOptions {
  // Whether requests follow redirects unless they say otherwise.
  bool followRedirects = true;
};

// An asynchronous HTTP client. Each client has one worker thread, started with its first
// request, that runs all of its transfers on one libcurl multi handle.
//
// Every started request gets exactly one call of its completion, on the worker thread, as do
// its progress calls; callers hand them on to their own thread. Start and the handles' Cancel
// may be called from any thread, including from inside those callbacks.
//
// Destroying the client cancels what is still queued or running: each such request gets its
// Cancelled outcome before the destructor returns. A client destroyed from inside one of its
// own callbacks lets the worker finish that work after the callback returns.
class HttpClient {
 public:
  // Makes the client; its worker thread starts with the first request.
  explicit HttpClient(HttpClientOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues the request; every failure (a request that cannot be sent, transport, time-out, file)
  // comes as its one outcome, never as an exception. Started while the client is being destroyed,
  // it ends as Cancelled at once.
  HttpRequestHandle Start(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress = {});

 private:
  std::shared_ptr<HttpWorker> worker_;
  std::mutex threadMutex_;
  std::thread thread_;   // guarded by threadMutex_
  bool stopped_ = false;  // guarded by threadMutex_
};

}  // namespace platform
