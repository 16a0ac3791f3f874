/*
 * Supplies the status names and ties GameAnalytics to the vendor locator, with the simulated
 * implementation as its default.
 */
#include "platform/vendors/game_analytics/game_analytics.h"

#include "platform/vendors/game_analytics/simulated_game_analytics.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Unknown";
}

// This specialization must be declared before anything instantiates MakeDefaultVendor for this
// type, so keep it above the instantiation below.
template <>
std::shared_ptr<GameAnalytics> MakeDefaultVendor<GameAnalytics>() {
  return std::make_shared<SimulatedGameAnalytics>();
}

template class VendorLocator<GameAnalytics>;

}  // namespace platform::vendors
