#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace Tessarin::Firebase {

// An event's parameters in the order they are given. A value is passed on by its run-time type:
// an empty value (null), int, 64-bit integer, float, double, text (std::string or a literal)
// and bool are sent; a value of any other type is left out.
using AnalyticsParameters = std::vector<std::pair<std::string, std::any>>;

}  // namespace Tessarin::Firebase
