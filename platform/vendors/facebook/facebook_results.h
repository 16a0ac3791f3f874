#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform::vendors {

// What the Facebook SDK hands back for a login, a Graph API request, a share or an app
// request. A failed call carries an error text; one the user backed out of is cancelled.
struct FacebookResult {
  std::string error;
  bool cancelled = false;
  // The SDK's answer as it came, a JSON text.
  std::string rawResult;

  // Neither failed nor cancelled.
  bool succeeded() const { return error.empty() && !cancelled; }
};

struct FacebookAccessToken {
  std::string tokenString;
  std::string userId;
  std::chrono::system_clock::time_point expirationTime;
  std::vector<std::string> permissions;
};

struct FacebookLoginResult : FacebookResult {
  std::optional<FacebookAccessToken> accessToken;
  std::string authenticationToken;
};

struct FacebookGraphResult : FacebookResult {
  // The encoded image (PNG or JPEG) when the request returned one.
  std::vector<unsigned char> image;
};

struct FacebookShareResult : FacebookResult {
  std::string postId;
};

struct FacebookAppRequestResult : FacebookResult {
  std::string requestId;
  std::vector<std::string> recipients;
};

}  // namespace platform::vendors
