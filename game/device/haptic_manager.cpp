/*
 * Passes presets to the device after reading the player's vibration setting on each call, so a
 * changed setting counts from the next preset.
 */
#include "game/device/haptic_manager.h"

#include "engine/core/time.h"
#include "game/player/data_manager.h"
#include "game/tools/instance_claim.h"

void HapticManager::Awake() { FeskTools::ClaimInstance(Instance, this, gameObject()); }

void HapticManager::GenerateHaptic(HapticType type) {
  if (!DataManager::Vibration()) return;
  platform::vendors::Haptics::Current().PlayPreset(type);
}

void HapticManager::Play(HapticType type) {
  if (Instance) Instance->GenerateHaptic(type);
}

void HapticManager::GenerateHapticWithInterval(HapticType type, float interval) {
  if (!DataManager::Vibration() || engine::Time::time() < nextTimeToHaptic) return;
  // The wait starts only when a preset plays and is shared by all types: one played at 10.0 with
  // interval 0.5 silences this method until 10.5.
  nextTimeToHaptic = engine::Time::time() + interval;
  platform::vendors::Haptics::Current().PlayPreset(type);
}

void HapticManager::NecessaryAndroidCall() { platform::vendors::Haptics::Current().Vibrate(); }
