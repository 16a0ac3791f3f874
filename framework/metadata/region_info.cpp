/*
 * Builds regions from codes checked by CanonicalRegionCode; the current one comes from ICU's
 * default locale, or is invariant when that has no known country.
 */
#include "framework/metadata/region_info.h"

#include <unicode/locid.h>

#include "framework/metadata/iso_codes.h"

namespace Tessarin::Metadata {

std::optional<RegionInfo> RegionInfo::Find(std::string_view code) {
  const auto region = CanonicalRegionCode(code);
  if (!region) return std::nullopt;
  return RegionInfo(*region);
}

RegionInfo RegionInfo::CurrentRegion() {
  return Find(icu::Locale::getDefault().getCountry()).value_or(InvariantRegion());
}

}  // namespace Tessarin::Metadata
