#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

#include "framework/utility/task.h"
#include "platform/net/http_client.h"
#include "platform/net/http_response.h"

namespace Tessarin::CrossPromo {

// A request that got no HTTP answer: a malformed address, a refused or lost connection, a
// time-out.
class HttpRequestException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long a tracking request may stay silent before it fails.
inline constexpr std::chrono::milliseconds kTrackingRequestTimeout{100000};

// Sends `request` on `client`; the task completes with the client's response, whatever its
// outcome (it never faults). Whoever waits on the main thread goes on there.
Utility::Task<platform::HttpResponse> HttpSendAsync(platform::HttpClient& client, platform::HttpRequest request);

// Sends a GET of `url` on `client` (which decides whether redirects are followed). The task
// completes with the answer, whatever its status, or fails with HttpRequestException when no
// answer arrived. Whoever waits on the main thread goes on there.
Utility::Task<platform::HttpResponse> HttpGetAsync(platform::HttpClient& client, const std::string& url);

}  // namespace Tessarin::CrossPromo
