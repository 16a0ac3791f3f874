#pragma once

#include <memory>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// The preset patterns of the haptic feedback library.
enum class HapticType {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

const char* ToString(HapticType type);

// The haptic feedback library.
class Haptics : public VendorLocator<Haptics> {
 public:
  virtual ~Haptics() = default;

  // Plays a preset pattern; `None` plays nothing.
  virtual void PlayPreset(HapticType type) = 0;
  // The device's plain vibration, without a pattern.
  virtual void Vibrate() = 0;
};

}  // namespace platform::vendors
