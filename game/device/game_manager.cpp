/*
 * Claims the single instance before anything else, so a copy that fails the claim returns without
 * changing app settings or initializing GameAnalytics again.
 */
#include "game/device/game_manager.h"

#include "engine/core/application.h"
#include "engine/core/lifetime.h"
#include "game/tools/instance_claim.h"
#include "platform/vendors/game_analytics/game_analytics.h"

void GameManager::Awake() {
  if (!FeskTools::ClaimInstance(Instance, this, this)) return;
  engine::DontDestroyOnLoad(gameObject());
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  engine::Application::SetSleepTimeout(engine::kSleepTimeoutNeverSleep);
  platform::vendors::GameAnalytics::Current().Initialize();
}
