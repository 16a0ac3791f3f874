#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

// The app-wide object of the first scene: 60 frames a second, a screen that never sleeps,
// GameAnalytics started. A later copy removes itself.
class GameManager : public engine::Behaviour {
 public:
  static inline engine::Ref<GameManager> Instance;
  static constexpr int kTargetFrameRate = 60;

  void Awake() override;
};
