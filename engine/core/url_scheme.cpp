/*
 * Matches the front of an address against a scheme, then for web addresses looks at the first host
 * character.
 */
#include "engine/core/url_scheme.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr std::string_view kSeparator = "://";
}  // namespace

bool UrlHasScheme(std::string_view url, std::string_view scheme) {
  // std::equal reads scheme.size() characters of `url` unchecked, so this test must come first.
  if (url.size() < scheme.size() + kSeparator.size()) return false;
  const bool same = std::equal(scheme.begin(), scheme.end(), url.begin(), [](char expected, char actual) {
    return expected == std::tolower(static_cast<unsigned char>(actual));
  });
  return same && url.substr(scheme.size(), kSeparator.size()) == kSeparator;
}

bool IsWebUrl(std::string_view url) {
  for (const std::string_view scheme : {std::string_view("http"), std::string_view("https")}) {
    if (!UrlHasScheme(url, scheme)) continue;
    const std::size_t host = scheme.size() + kSeparator.size();
    return url.size() > host && url[host] != '/' && !std::isspace(static_cast<unsigned char>(url[host]));
  }
  return false;
}

}  // namespace engine
