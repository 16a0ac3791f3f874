/*
 * Wraps a platform HttpClient and keeps the handles of started requests until a later Send finds
 * them finished. Downloads go through Send too; IsBusy and CancelAsync work on the handle list,
 * which mutex_ guards, while the status is atomic because completions write it on the worker
 * thread.
 */
#include "framework/utility/web/core_web_client.h"

#include <algorithm>

namespace Tessarin::Web {

// A negative time-out becomes 0, which means none.
CoreWebClient::CoreWebClient(int timeoutMilliseconds, bool followRedirects)
    : timeout_(std::max(0, timeoutMilliseconds)),
      followRedirects_(followRedirects),
      client_(platform::HttpClientOptions{.followRedirects = followRedirects}) {}

platform::HttpRequestHandle CoreWebClient::Send(platform::HttpRequest request, platform::HttpCompletion onComplete,
                                                platform::HttpProgress onProgress) {
  // The client's settings replace whatever the caller set in the request.
  request.inactivityTimeout = std::chrono::milliseconds(timeout_);
  request.followRedirects = followRedirects_;
  auto completion = [this, onComplete = std::move(onComplete)](platform::HttpResponse response) {
    // Status 0 stands for no HTTP response, so the last real status is kept.
    if (response.status != 0) statusCode_ = response.status;
    if (onComplete) onComplete(std::move(response));
  };
  // Held across Start and push_back, so that a CancelAsync from another thread cannot fall between
  // the two and miss a running request.
  std::lock_guard lock(mutex_);
  std::erase_if(requests_, [](const platform::HttpRequestHandle& handle) { return handle.finished(); });
  platform::HttpRequestHandle handle = client_.Start(std::move(request), std::move(completion), std::move(onProgress));
  requests_.push_back(handle);
  return handle;
}

platform::HttpRequestHandle CoreWebClient::DownloadFileAsync(const std::string& url, const std::filesystem::path& file,
                                                             platform::HttpCompletion onComplete,
                                                             platform::HttpProgress onProgress) {
  platform::HttpRequest request;
  request.url = url;
  request.destination = file;
  return Send(std::move(request), std::move(onComplete), std::move(onProgress));
}

bool CoreWebClient::IsBusy() const {
  std::lock_guard lock(mutex_);
  return std::any_of(requests_.begin(), requests_.end(),
                     [](const platform::HttpRequestHandle& handle) { return !handle.finished(); });
}

void CoreWebClient::CancelAsync() {
  std::vector<platform::HttpRequestHandle> requests;
  {
    std::lock_guard lock(mutex_);
    requests = requests_;
  }
  // Works on a copy, outside the lock, so that a completion calling Send or IsBusy is not blocked
  // by this loop.
  for (auto& handle : requests) handle.Cancel();
}

}  // namespace Tessarin::Web
