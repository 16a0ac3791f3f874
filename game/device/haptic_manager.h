#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "platform/vendors/haptics/haptics.h"

using HapticType = platform::vendors::HapticType;

// Plays haptic presets while the player has vibration on. One per scene that plays haptics.
class HapticManager : public engine::Behaviour {
 public:
  static inline engine::Ref<HapticManager> Instance;

  // Game time before which the interval variant stays silent.
  float nextTimeToHaptic = 0;

  // Plays the preset `type` when the player has vibration on; else does nothing.
  void GenerateHaptic(HapticType type);
  // The scene's manager plays the preset; a scene without one plays nothing.
  static void Play(HapticType type);
  // Plays at most once per `interval` seconds of game time.
  void GenerateHapticWithInterval(HapticType type, float interval);
  // The device's plain vibration.
  void NecessaryAndroidCall();

  void Awake() override;
};
