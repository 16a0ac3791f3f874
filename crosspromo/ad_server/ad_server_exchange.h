#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "framework/utility/task.h"
#include "platform/net/http_client.h"
#include "platform/net/http_response.h"

namespace Tessarin::CrossPromo::Yarv {

class YarvConfigNode;

// The identifier sent while the real one is not known or may not be used.
inline constexpr const char* DefaultIdfa = "00000000-0000-0000-0000-000000000000";
inline constexpr std::string_view QueuePath = "api/queue";
inline constexpr std::string_view EventPath = "api/event";

// `serviceUrl` with its path replaced by `path` (scheme, host, port and query kept); an
// address without a scheme and host is an ArgumentException.
std::string AdServerAddress(const std::string& serviceUrl, std::string_view path);

// The node's exchange time-out.
std::chrono::milliseconds RequestTimeout(const YarvConfigNode& node);

// POSTs `body` as "application/json" to `url` with the time-out for the whole exchange. The
// task completes with the client's response, whatever its outcome.
Utility::Task<platform::HttpResponse> PostJsonAsync(platform::HttpClient& client, const std::string& url,
                                                    std::string body, std::chrono::milliseconds timeout);

// `text` for a log line: every occurrence of the advertising identifier `idfa` masked (the zero
// identifier is not personal and stays).
std::string MaskIdentifier(std::string text, const std::string& idfa);

}  // namespace Tessarin::CrossPromo::Yarv
