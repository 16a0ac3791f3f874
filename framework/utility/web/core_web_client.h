#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/net/http_client.h"

namespace Tessarin::Web {

// The framework's HTTP client: one worker thread of its own (see platform::HttpClient), a
// time-out in milliseconds that ends a request once nothing was sent or received for that
// long (0: none), redirects followed or not for all its requests, and the HTTP status of the
// last response. Any thread may use it; completions arrive on its worker thread.
class CoreWebClient {
 public:
  // `timeoutMilliseconds` of silence end a request (0: none); the worker thread starts with the
  // first request.
  explicit CoreWebClient(int timeoutMilliseconds, bool followRedirects = true);
  CoreWebClient(const CoreWebClient&) = delete;
  CoreWebClient& operator=(const CoreWebClient&) = delete;

  // The inactivity time-out in milliseconds.
  int timeout() const { return timeout_; }
  // The HTTP status of the last response that arrived; 0 before any.
  int StatusCode() const { return statusCode_; }

  // Sends `request` with the client's time-out and redirect setting.
  platform::HttpRequestHandle Send(platform::HttpRequest request, platform::HttpCompletion onComplete,
                                   platform::HttpProgress onProgress = {});
  // GETs `url` into `file` (only a 2xx body is written to it).
  platform::HttpRequestHandle DownloadFileAsync(const std::string& url, const std::filesystem::path& file,
                                                platform::HttpCompletion onComplete,
                                                platform::HttpProgress onProgress = {});
  // Whether a request of this client has not delivered its outcome yet.
  bool IsBusy() const;
  // Cancels every request still running.
  void CancelAsync();

 private:
  const int timeout_;
  const bool followRedirects_;
  std::atomic<int> statusCode_{0};
  mutable std::mutex mutex_;
  std::vector<platform::HttpRequestHandle> requests_;  // guarded by mutex_
  // Last, so that it is destroyed first: it delivers every outstanding outcome before its
  // destructor returns, while the members above still exist.
  platform::HttpClient client_;
};

}  // namespace Tessarin::Web
