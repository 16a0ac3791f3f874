#pragma once

#include <string_view>

namespace engine {

// Schemes are compared without case everywhere ("HTTPS://" is https), in this one place, so
// that a check and the code that acts on the same address can never disagree.

// Whether `url` starts with `scheme` (given in lower case) followed by "://".
bool UrlHasScheme(std::string_view url, std::string_view scheme);

// Whether `url` is an http or https address with a host: the scheme, "://" and a first host
// character that is neither '/' nor white space.
bool IsWebUrl(std::string_view url);

}  // namespace engine
