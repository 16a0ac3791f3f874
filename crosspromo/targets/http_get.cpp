#include "crosspromo/targets/http_get.h"

#include <exception>

#include "framework/utility/task_completion_source.h"

namespace Tessarin::CrossPromo {

Utility::Task<platform::HttpResponse> HttpGetAsync(platform::HttpClient& client, const std::string& url) {
  Utility::TaskCompletionSource<platform::HttpResponse> answer;
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = url;
  request.inactivityTimeout = kTrackingRequestTimeout;
  client.Start(std::move(request), [answer, url](platform::HttpResponse response) {
    if (response.completed()) {
      answer.TrySetResult(std::move(response));
    } else {
      answer.TrySetException(std::make_exception_ptr(HttpRequestException(
          std::string(platform::ToString(response.outcome)) + ": " + response.error + " (" + url + ")")));
    }
  });
  return answer.task();
}

}  // namespace Tessarin::CrossPromo
