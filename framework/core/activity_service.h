#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/activity_config.h"
#include "framework/core/async_core_service.h"
#include "framework/core/i_activity_service.h"

namespace Tessarin {

namespace States {
class IStateService;
}

// A state-machine add-on: it follows the state service's activity state (the "activityConfig"
// node names it) and shows the UI service's activity window while it is entered. Without a
// state service it starts at once and stays idle: entering and leaving then fail.
class ActivityService : public AsyncCoreService, public virtual IActivityService {
 public:
  static constexpr const char* NotConfiguredError = "Activity State in activity config is not configured. Check ActivityConfig.";
  static constexpr const char* ShuttingDownError =
      "Activity attempting to enter activity state while state machine is shutting down. This is a prohibited action.";
  static constexpr const char* EnteredOutsideWarning =
      "Activity State became active without use of Core.Activity service. This is not recommended.Use "
      "'Core.Activity.Enter' instead of manipulating ActivityState yourself.";
  static constexpr const char* NoStateServiceError = "Activity cannot change its state: there is no state service.";

  using IActivityService::Enter;
  using IActivityService::Exit;

  bool IsEntered() const override { return isEntered_; }
  void Enter(bool withTransition, Callback callback) override;
  void Exit(bool withTransition, Callback callback) override;

 protected:
  void InitializeService(InitializeCallback done) override;
  void DeinitializeService(DeinitializeCallback done) override;

 private:
  // The state to enter, or empty (after logging) when it cannot be used now.
  std::shared_ptr<States::IStateService> UsableStateService();
  void OnStateChanged(const std::string& stateKey, bool active);

  std::shared_ptr<Config::ActivityConfig> config_;
  std::vector<engine::Subscription> subscriptions_;
  bool isEntered_ = false;
  bool entering_ = false;
};

}  // namespace Tessarin
