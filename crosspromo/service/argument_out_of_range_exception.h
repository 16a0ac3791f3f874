#pragma once

#include <string>

#include "framework/utility/errors.h"

namespace Tessarin::CrossPromo {

// An argument outside the values a call accepts, such as a number that names no ad unit.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  static constexpr const char* DefaultMessage = "Specified argument was out of the range of valid values.";

  // The exception for argument `paramName`, with `message` and the parameter's name.
  explicit ArgumentOutOfRangeException(std::string paramName, const std::string& message = DefaultMessage)
      : ArgumentException(message + " (Parameter '" + paramName + "')", paramName) {}
};

}  // namespace Tessarin::CrossPromo
