/*
 * Applies the settings of the whole run once: the first instance persists across scenes, fixes the
 * frame rate, keeps the screen awake and starts analytics, while a later one destroys itself
 * before any of this repeats.
 */
#include "game/gameplay/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/lifetime.h"
#include "platform/vendors/game_analytics/game_analytics.h"

void GameManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  engine::Application::SetSleepTimeout(engine::kSleepTimeoutNeverSleep);
  platform::vendors::GameAnalytics::Current().Initialize();
}
