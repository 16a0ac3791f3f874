/*
 * Names the haptic presets and makes the simulated haptics the default behind the vendor locator.
 */
#include "platform/vendors/haptics/haptics.h"

#include "platform/vendors/haptics/simulated_haptics.h"
#include "platform/vendors/vendor_locator_impl.h"

namespace platform::vendors {

const char* ToString(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
    case HapticType::None: return "None";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; None has
  // its own name above.
  return "Unknown";
}

template <>
std::shared_ptr<Haptics> MakeDefaultVendor<Haptics>() {
  return std::make_shared<SimulatedHaptics>();
}

// Instantiates the locator's members here, after the specialization above, which must be declared
// before its first use.
template class VendorLocator<Haptics>;

}  // namespace platform::vendors
