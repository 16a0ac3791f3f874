#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace Tessarin {

// An argument a call cannot accept; `paramName` names the argument.
class ArgumentException : public std::invalid_argument {
 public:
  // `paramName` may be empty when no single argument is at fault.
  explicit ArgumentException(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A required argument that is missing.
class ArgumentNullException : public ArgumentException {
 public:
  // Without a message the text is "Argument '<paramName>' must not be missing.".
  explicit ArgumentNullException(const std::string& paramName, const std::string& message = {});
};

// A call that the object's current state does not allow.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An operation this implementation does not offer.
class NotImplementedException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Whether a file system error says the disk (or the user's quota) is full: ENOSPC or EDQUOT.
bool IsDiskFullError(const std::error_code& code);

// A failed file operation. The error code tells why; a full disk is ENOSPC or EDQUOT.
class IOException : public std::runtime_error {
 public:
  // `code` is the system's error, empty when there is none.
  explicit IOException(const std::string& message, std::error_code code = {});
  const std::error_code& code() const { return code_; }
  bool IsDiskFull() const { return IsDiskFullError(code_); }

 private:
  std::error_code code_;
};

}  // namespace Tessarin
