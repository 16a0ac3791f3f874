/*
 * Turns an optional identifier into fixed text that tells absent, empty and present apart.
 */
#include "framework/advertising_id/advertising_id_info.h"

namespace Tessarin::AdvertisingId {

std::string MaskedAdvertisingId(const std::optional<std::string>& id) {
  if (!id) return "null";
  if (id->empty()) return "(empty)";
  return "(hidden)";
}

}  // namespace Tessarin::AdvertisingId
