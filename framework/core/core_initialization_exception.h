#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Tessarin {

// A core start that cannot go on at all (a dependency cycle between services). The error
// that caused it is kept as the inner exception.
class CoreInitializationException : public std::runtime_error {
 public:
  // The failure with its cause, which may be null.
  CoreInitializationException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), inner_(std::move(inner)) {}
  const std::exception_ptr& innerException() const { return inner_; }

 private:
  std::exception_ptr inner_;
};

}  // namespace Tessarin
