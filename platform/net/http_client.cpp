#include "platform/net/http_client.h"

#include "platform/net/http_worker.h"

namespace platform {

HttpClient::HttpClient(HttpClientOptions options)
    : worker_(std::make_shared<HttpWorker>(options.followRedirects)) {}

HttpClient::~HttpClient() {
  worker_->Stop();
  std::thread thread;
  {
    // Not held while joining: the last callbacks may still call Start, which cancels at once.
    std::lock_guard lock(threadMutex_);
    stopped_ = true;
    thread = std::move(thread_);
  }
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();  // the worker holds its own reference and ends after this callback
  } else {
    thread.join();
  }
}

HttpRequestHandle HttpClient::Start(HttpRequest request, HttpCompletion onComplete, HttpProgress onProgress) {
  {
    std::lock_guard lock(threadMutex_);
    if (!stopped_ && !thread_.joinable()) thread_ = std::thread([worker = worker_] { worker->Run(); });
  }
  return worker_->Enqueue(std::move(request), std::move(onComplete), std::move(onProgress));
}

}  // namespace platform
