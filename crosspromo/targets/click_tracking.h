#pragma once

#include <string>
#include <vector>

namespace Tessarin::CrossPromo {

// Whether the answer to a tracking request shows that it reached its server: any HTTP status
// below 400 (a redirect counts).
inline bool TrackingDelivered(int status) { return status > 0 && status < 400; }

// The tracking addresses that are set; an absent address is empty and never requested.
std::vector<std::string> NonEmptyAddresses(const std::vector<std::string>& addresses);

}  // namespace Tessarin::CrossPromo
