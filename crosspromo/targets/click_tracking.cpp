/*
 * Copies the non-empty addresses in their original order, duplicates included; an empty input
 * gives an empty list.
 */
#include "crosspromo/targets/click_tracking.h"

namespace Tessarin::CrossPromo {

std::vector<std::string> NonEmptyAddresses(const std::vector<std::string>& addresses) {
  std::vector<std::string> set;
  for (const std::string& address : addresses) {
    if (!address.empty()) set.push_back(address);
  }
  return set;
}

}  // namespace Tessarin::CrossPromo
