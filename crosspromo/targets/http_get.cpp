/*
 * Adapts the client's callback interface to awaitable tasks. HttpSendAsync passes on whatever
 * response arrives, and HttpGetAsync builds on it, turning a response that never completed into an
 * exception.
 */
#include "crosspromo/targets/http_get.h"

#include <exception>

#include "framework/utility/task_completion_source.h"

namespace Tessarin::CrossPromo {

Utility::Task<platform::HttpResponse> HttpSendAsync(platform::HttpClient& client, platform::HttpRequest request) {
  Utility::TaskCompletionSource<platform::HttpResponse> answer;
  // The callback holds its own copy of the source, because the local one is gone once this
  // function has returned the task.
  client.Start(std::move(request), [answer](platform::HttpResponse response) { answer.TrySetResult(std::move(response)); });
  return answer.task();
}

Utility::Task<platform::HttpResponse> HttpGetAsync(platform::HttpClient& client, const std::string& url) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = url;
  request.inactivityTimeout = kTrackingRequestTimeout;
  const Utility::Task<platform::HttpResponse> sent = HttpSendAsync(client, std::move(request));
  platform::HttpResponse response = co_await sent;
  // Only a missing answer throws; a completed 404 is returned like a 200, so callers must check
  // the status themselves.
  if (!response.completed()) {
    throw HttpRequestException(std::string(platform::ToString(response.outcome)) + ": " + response.error + " (" + url +
                               ")");
  }
  co_return response;
}

}  // namespace Tessarin::CrossPromo
