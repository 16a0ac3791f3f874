/*
 * Reads the message out of a stored exception by rethrowing it, because an exception_ptr has no
 * accessor for it.
 */
#include "framework/utility/to_text.h"

namespace Tessarin::detail {

std::string ExceptionText(const std::exception_ptr& error) {
  if (!error) return "null";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace Tessarin::detail
