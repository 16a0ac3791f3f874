/*
 * Plays haptic presets for the current scene's single instance, if the player has vibration
 * switched on, either at once or held to a minimum interval.
 */
#include "game/gameplay/haptic_manager.h"

#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "game/gameplay/data_manager.h"

void HapticManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void HapticManager::GenerateHaptic(HapticType type) {
  if (!DataManager::Vibration()) return;
  platform::vendors::Haptics::Current().PlayPreset(type);
}

// A call inside the interval is dropped, not queued: after one at 2.0 s with an interval of 0.5,
// calls before 2.5 s do nothing. The time is shared by all types, and plain GenerateHaptic neither
// checks nor moves it.
void HapticManager::GenerateHapticWithInterval(HapticType type, float interval) {
  if (!DataManager::Vibration() || engine::Time::time() < nextTimeToHaptic) return;
  nextTimeToHaptic = engine::Time::time() + interval;
  platform::vendors::Haptics::Current().PlayPreset(type);
}

void HapticManager::NecessaryAndroidCall() { platform::vendors::Haptics::Current().Vibrate(); }
