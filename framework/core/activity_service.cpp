/*
 * Ties the UI activity window to one state of the state service, the one named by
 * activityStateKey. Enter and Exit ask the state service for the change and take its answer in a
 * callback; the StateChanged subscription made at initialisation reports the same state
 * independently, including changes started elsewhere. Both routes write isEntered_, so Exit's
 * callback and OnStateChanged check its earlier value before they hide the window.
 */
#include "framework/core/activity_service.h"

#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/logging/log.h"

namespace Tessarin {

void ActivityService::InitializeService(InitializeCallback done) {
  config_ = Config::ConfigTools::LoadConfig()->GetConfigNode<Config::ActivityConfig>(Config::ActivityConfig::NodeKey);
  subscriptions_.clear();
  if (auto states = Core::GetService<States::IStateService>()) {
    // The key is checked when the state service raises Started, not during initialisation, which
    // reports success either way.
    subscriptions_.push_back(states->Started().Subscribe([this] {
      if (config_->activityStateKey.empty()) Log::Error(NotConfiguredError);
    }));
    subscriptions_.push_back(states->StateChanged().Subscribe(
        [this](const std::string& stateKey, bool active) { OnStateChanged(stateKey, active); }));
  }
  done(true);
}

void ActivityService::DeinitializeService(DeinitializeCallback done) {
  subscriptions_.clear();
  isEntered_ = false;
  entering_ = false;
  done();
}

std::shared_ptr<States::IStateService> ActivityService::UsableStateService() {
  if (!config_ || config_->activityStateKey.empty()) {
    Log::Error(NotConfiguredError);
    return nullptr;
  }
  auto states = Core::GetService<States::IStateService>();
  if (!states) {
    Log::Error(NoStateServiceError);
    return nullptr;
  }
  return states;
}

void ActivityService::Enter(bool withTransition, Callback callback) {
  auto states = UsableStateService();
  if (!states) {
    if (callback) callback(false);
    return;
  }
  if (states->IsShuttingDown()) {
    Log::Error(ShuttingDownError);
    if (callback) callback(false);
    return;
  }
  if (isEntered_) {
    if (callback) callback(true);
    return;
  }
  auto ui = Core::GetService<UI::IUIService>();
  if (ui) ui->ShowActivityWindow();
  // Set before EnterState, because StateChanged may arrive while the transition runs;
  // OnStateChanged would otherwise log the warning about a state entered outside this service.
  entering_ = true;
  states->EnterState(config_->activityStateKey, withTransition, [this, ui, callback](bool entered) {
    entering_ = false;
    isEntered_ = entered;
    // The window was opened before the outcome was known, so a failed entry has to close it again.
    if (!entered && ui) ui->HideActivityWindow();
    if (callback) callback(entered);
  });
}

void ActivityService::Exit(bool withTransition, Callback callback) {
  auto states = UsableStateService();
  if (!states) {
    if (callback) callback(false);
    return;
  }
  if (!isEntered_) {
    if (callback) callback(true);
    return;
  }
  states->ExitState(config_->activityStateKey, withTransition, [this, callback](bool left) {
    // OnStateChanged may already have cleared isEntered_ and hidden the window by now; the test
    // keeps that from happening twice.
    if (left && isEntered_) {
      isEntered_ = false;
      if (auto ui = Core::GetService<UI::IUIService>()) ui->HideActivityWindow();
    }
    if (callback) callback(left);
  });
}

void ActivityService::OnStateChanged(const std::string& stateKey, bool active) {
  if (!config_ || stateKey != config_->activityStateKey) return;
  if (active && !entering_ && !isEntered_) Log::Warning(EnteredOutsideWarning);
  const bool wasEntered = isEntered_;
  isEntered_ = active;
  if (wasEntered && !active) {
    if (auto ui = Core::GetService<UI::IUIService>()) ui->HideActivityWindow();
  }
}

}  // namespace Tessarin
