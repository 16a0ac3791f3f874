/*
 * Turns callback text into a key-to-value map and makes the simulated classes the defaults for
 * both vendor types.
 */
#include "platform/vendors/appsflyer/apps_flyer_sdk.h"

#include <stdexcept>

#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

AttributionData AppsFlyerSdk::CallbackStringToDictionary(const std::string& text) {
  // With exceptions off, malformed text parses to a discarded value, so it fails the same object
  // check as a valid array or number.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) throw std::invalid_argument("the callback text is not a JSON object: " + text);
  AttributionData data;
  for (const auto& [key, value] : parsed.items()) data.emplace(key, value);
  return data;
}

// C++ wants a specialization declared before any use that would instantiate it, so keep these
// above the instantiations.
template <>
std::shared_ptr<AppsFlyerSdk> MakeDefaultVendor<AppsFlyerSdk>() {
  return std::make_shared<SimulatedAppsFlyerSdk>();
}

template <>
std::shared_ptr<AppsFlyerAdRevenue> MakeDefaultVendor<AppsFlyerAdRevenue>() {
  return std::make_shared<SimulatedAppsFlyerAdRevenue>();
}

template class VendorLocator<AppsFlyerSdk>;
template class VendorLocator<AppsFlyerAdRevenue>;

}  // namespace platform::vendors
