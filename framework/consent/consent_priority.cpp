/*
 * Ranks a consent type by the first entry of Order it overlaps; without an overlap it gets the
 * largest int, behind every listed type.
 */
#include "framework/consent/consent_priority.h"

#include <limits>

namespace Tessarin::Consent {

int ConsentPriority::IndexOf(ConsentType type) {
  for (std::size_t i = 0; i < Order.size(); ++i) {
    if (Overlaps(Order[i], type)) return static_cast<int>(i);
  }
  return std::numeric_limits<int>::max();
}

}  // namespace Tessarin::Consent
