#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/net/http_headers.h"

namespace platform {

enum class HttpMethod { Get, Head, Post, Put, Delete };

const char* ToString(HttpMethod method);

// One request as the caller describes it. Only http and https URLs are sent; TLS peer and
// host verification are always on.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  HttpHeaders headers{};
  // Sent with POST, PUT and DELETE; a GET or HEAD with a body is refused.
  std::string body{};
  // Unset: the client's setting.
  std::optional<bool> followRedirects{};
  // The whole exchange must end within this time; zero means no limit.
  std::chrono::milliseconds timeout{0};
  // The request fails as timed out once nothing was sent or received for this long; zero
  // means no limit.
  std::chrono::milliseconds inactivityTimeout{0};
  // When set, the body of a 2xx response is written to this file as it arrives (created or
  // truncated when the request starts) instead of being kept in memory.
  std::filesystem::path destination{};
};

}  // namespace platform
