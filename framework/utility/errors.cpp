#include "framework/utility/errors.h"

#include <cerrno>

namespace Tessarin {

bool IOException::IsDiskFull() const {
  if (code_.category() != std::generic_category() && code_.category() != std::system_category()) return false;
  return code_.value() == ENOSPC || code_.value() == EDQUOT;
}

}  // namespace Tessarin
