/*
 * Fetches the remote parameters, applies the configuration patch found under the configured key
 * and then calls the callback given to Initialize. If the core start waits for the patch, the work
 * begins at once under a time limit; otherwise it begins when the core has initialised. Success,
 * failure and time-out each drop the subscriptions and end in EndWait.
 */
#include "framework/firebase/firebase_remote_config_handler.h"

#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/services_facade_config_node.h"
#include "framework/firebase/firebase_remote_config_config_node.h"
#include "framework/firebase/firebase_remote_config_wrapper.h"
#include "framework/firebase/firebase_wrapper.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/to_text.h"

namespace Tessarin::Firebase {

// The timer's callback captures this, so it must not fire after the handler is gone.
FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() { waitTimeout_.Cancel(); }

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloaded) {
  coreConfigPatchingCompletedCallback_ = std::move(configDownloaded);
  const auto config = Config::ConfigTools::LoadConfig();
  const auto node = config->GetDeserializedPropertyTree<FirebaseRemoteConfigConfigNode>(
      FirebaseRemoteConfigConfigNode::NodeKey);
  const bool waiting =
      config->GetConfigNode<Config::ServicesFacadeConfigNode>(Config::ServicesFacadeConfigNode::NodeKey)->waitForRemoteConfig;
  coreDiffKey_ = node->coreDiffKey;

  if (coreDiffKey_.empty()) {
    // An empty key stops a start that depends on the patch; otherwise it costs a warning and the
    // callback runs at once.
    if (waiting) throw InvalidOperationException(EmptyKeyMessage);
    Log::Warning(EmptyKeyMessage);
    EndWait();
    return;
  }
  if (!waiting) {
    if (Core::IsInitialized()) {
      GetRemoteConfig();
    } else {
      coreInitialized_ = Core::InitializationSucceeded().Subscribe([this] { GetRemoteConfig(); });
    }
    // The callback has not run yet: EndWait calls it when the later fetch has ended.
    return;
  }
  Log::Info(WaitingInfo);
  try {
    FirebaseWrapper::Get()->Initialize();
    firebaseRemoteConfig_ = FirebaseRemoteConfigWrapper::Get();
    // Started before the Java side is asked for anything, so one limit covers both its
    // initialisation and the fetch.
    waitTimeout_ = Utility::RealtimeTimer::Start(WaitTimeoutSeconds, [this] {
      // Dropped before the wait ends, so a late answer cannot patch the configuration after the
      // core has gone on.
      UnsubscribeAll();
      Log::ErrorFormat(TimedOutError, WaitTimeoutSeconds);
      EndWait();
    });
    // A configuration that is already initialised does not announce it again, so waiting for the
    // event would run into the time limit.
    if (firebaseRemoteConfig_->IsRemoteConfigInitialized()) {
      GetRemoteConfig();
      return;
    }
    remoteConfigInitialized_ =
        firebaseRemoteConfig_->FirebaseRemoteConfigInitializedSuccessful().Subscribe([this] { GetRemoteConfig(); });
    firebaseRemoteConfig_->Initialize();
  } catch (...) {
    // The core start fails with the error; nothing of this wait may go on later.
    waitTimeout_.Cancel();
    UnsubscribeAll();
    coreConfigPatchingCompletedCallback_ = nullptr;
    throw;
  }
}

void FirebaseRemoteConfigHandler::GetRemoteConfig() {
  coreInitialized_.Reset();
  remoteConfigInitialized_.Reset();
  try {
    if (!firebaseRemoteConfig_) firebaseRemoteConfig_ = FirebaseRemoteConfigWrapper::Get();
    // Both results are subscribed to before the fetch starts, so neither can be missed.
    loadingSucceeded_ = firebaseRemoteConfig_->RemoteConfigLoadingSucceeded().Subscribe(
        [this](const RemoteParameters& parameters) { OnLoadingSucceeded(parameters); });
    loadingFailed_ = firebaseRemoteConfig_->RemoteConfigLoadingFailed().Subscribe([this] { OnLoadingFailed({}); });
    Log::Info(FetchingInfo);
    firebaseRemoteConfig_->FetchRemoteConfig();
  } catch (const std::exception& error) {
    // A fetch that cannot even be started counts as a failed load, so the wait ends now and not at
    // the time limit.
    OnLoadingFailed(error.what());
  }
}

void FirebaseRemoteConfigHandler::OnLoadingSucceeded(const RemoteParameters& parameters) {
  UnsubscribeAll();
  const auto diff = parameters.find(coreDiffKey_);
  if (diff == parameters.end()) {
    Log::Warning(std::string(NoDiffWarning) + coreDiffKey_);
  } else {
    try {
      // An empty patch is allowed and changes nothing; it is still logged as patched.
      if (!diff->second.empty()) Config::ConfigTools::ApplyPatch(diff->second, true);
      Log::Info(PatchedInfo);
    } catch (const std::exception& error) {
      // A patch that cannot be applied is logged and not passed on, so the callback below still
      // runs.
      Log::ErrorFormat("The remote diff of Firebase Remote Config could not be applied: {0}", error);
    }
  }
  EndWait();
}

void FirebaseRemoteConfigHandler::OnLoadingFailed(const std::string& error) {
  UnsubscribeAll();
  Log::Error(DownloadFailedError);
  if (!error.empty()) Log::Error(error);
  EndWait();
}

void FirebaseRemoteConfigHandler::EndWait() {
  waitTimeout_.Cancel();
  // The member is emptied before the call, so a callback that leads back here, or a second end of
  // the same wait, cannot run it twice.
  if (auto callback = std::exchange(coreConfigPatchingCompletedCallback_, nullptr)) callback();
}

void FirebaseRemoteConfigHandler::UnsubscribeAll() {
  coreInitialized_.Reset();
  remoteConfigInitialized_.Reset();
  loadingSucceeded_.Reset();
  loadingFailed_.Reset();
}

// Ends the work without a result: the callback given to Initialize is not called from here, only
// done is.
void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> done) {
  UnsubscribeAll();
  waitTimeout_.Cancel();
  if (done) done();
}

}  // namespace Tessarin::Firebase
