#pragma once

#include <cstdint>
#include <string>

namespace FeskTools::Extentions {

class IntegerExtensions {
 public:
  // Four or more characters (a minus sign counts) become a short form: the leading digits,
  // ".", the next two digits (cut, never rounded) and K, M, B, T or Q.
  static std::string LargeIntToString(std::int64_t value);
  // The same for a whole number held in floating point, saturated to the 64-bit range.
  static std::string LargeIntToString(double value);
};

}  // namespace FeskTools::Extentions
