#pragma once

#include <string>
#include <vector>

namespace Tessarin::Facebook {

// Plain records of the plugins interface, kept for callers that exchange them; the service
// itself hands out the result types of facebook_results.h.
struct FacebookAccessToken {
  std::string tokenString;
  std::string userId;
  long long expirationTime = 0;  // seconds since 1970
  std::vector<std::string> permissions;
};

struct FacebookLoginResult {
  FacebookAccessToken accessToken;
};

struct Push {
  std::string text;
  std::string additionalData;
  std::string when;
  std::string type;
};

// The permission names of a login.
struct FacebookLoginPermissions {
  static constexpr const char* Email = "email";
  static constexpr const char* GamingProfile = "gaming_profile";
  static constexpr const char* GamingUserPicture = "gaming_user_picture";
  static constexpr const char* PublicProfile = "public_profile";
  static constexpr const char* UserAgeRange = "user_age_range";
};

}  // namespace Tessarin::Facebook
