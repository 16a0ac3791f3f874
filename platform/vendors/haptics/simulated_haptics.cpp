/*
 * Both kinds of request go through Record, which stamps them with the engine's current frame and
 * times; a plain vibration is stored as an empty preset.
 */
#include "platform/vendors/haptics/simulated_haptics.h"

#include "engine/core/time.h"

namespace platform::vendors {

void SimulatedHaptics::PlayPreset(HapticType type) { Record(type); }

void SimulatedHaptics::Vibrate() { Record(std::nullopt); }

void SimulatedHaptics::Record(std::optional<HapticType> preset) {
  calls_.push_back({preset, engine::Time::frameCount(), engine::Time::timeAsDouble(),
                    engine::Time::unscaledTimeAsDouble()});
}

std::vector<HapticType> SimulatedHaptics::presets() const {
  std::vector<HapticType> result;
  for (const Call& call : calls_) {
    // Tests whether a preset is present, not its value, so Selection (0) and None are both listed.
    if (call.preset) result.push_back(*call.preset);
  }
  return result;
}

}  // namespace platform::vendors
