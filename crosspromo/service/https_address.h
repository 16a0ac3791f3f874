#pragma once

#include <string>

namespace Tessarin::CrossPromo {

// The address with a plain "http://" scheme (any letter case) replaced by "https://"; any
// other address as it is. Host pages and ad content are downloaded only over TLS.
std::string WithHttps(const std::string& url);

}  // namespace Tessarin::CrossPromo
