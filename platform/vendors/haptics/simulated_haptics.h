#pragma once

#include <optional>
#include <vector>

#include "platform/vendors/haptics/haptics.h"

namespace platform::vendors {

// Haptics without a motor: every call is recorded with the frame and the times it came at.
class SimulatedHaptics final : public Haptics {
 public:
  struct Call {
    std::optional<HapticType> preset;  // empty for the plain vibration
    int frame;
    double time;          // scaled game time
    double unscaledTime;
  };

  void PlayPreset(HapticType type) override;
  void Vibrate() override;

  // Every call so far, in order; Clear forgets them.
  const std::vector<Call>& calls() const { return calls_; }
  // The presets asked for, in order (plain vibrations left out).
  std::vector<HapticType> presets() const;
  void Clear() { calls_.clear(); }

 private:
  void Record(std::optional<HapticType> preset);

  std::vector<Call> calls_;
};

}  // namespace platform::vendors
