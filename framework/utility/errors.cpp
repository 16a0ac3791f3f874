/*
 * Builds the message texts of the framework's exceptions and recognizes error codes that mean the
 * disk is full.
 */
#include "framework/utility/errors.h"

#include <cerrno>

namespace Tessarin {

namespace {

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace

// The parameter name appears in the text only when no message is given.
ArgumentNullException::ArgumentNullException(const std::string& paramName, const std::string& message)
    : ArgumentException(message.empty() ? Joined({"Argument '", paramName, "' must not be missing."}) : message,
                        paramName) {}

// A zero code adds nothing to the message.
IOException::IOException(const std::string& message, std::error_code code)
    : std::runtime_error(code ? Joined({message, ": ", code.message()}) : message), code_(code) {}

bool IsDiskFullError(const std::error_code& code) {
  // The values below are errno numbers, which have that meaning only in these two categories.
  if (code.category() != std::generic_category() && code.category() != std::system_category()) return false;
  return code.value() == ENOSPC || code.value() == EDQUOT;
}

}  // namespace Tessarin
