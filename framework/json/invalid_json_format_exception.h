#pragma once

#include <stdexcept>
#include <string>

namespace Tessarin::Serialization::Json {

// The JSON parser's error: the text is not JSON it can read.
class InvalidJsonFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Tessarin::Serialization::Json
