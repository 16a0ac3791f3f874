/*
 * Simulates the Facebook SDK by recording calls and posting answers to the callback queue.
 * Initialize posts a completion that sets initialized_, the flag that Refuse and Answer consult.
 * Events, purchases and activations go through Refuse and are dropped before that point, while
 * logins, requests and dialogs go through Answer, which still calls back, with an error. Queued
 * work holds a weak reference to alive_ and does nothing once the object is gone.
 */
#include "platform/vendors/facebook/simulated_facebook_sdk.h"

#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "platform/vendors/facebook/app_event_rules.h"
#include "platform/vendors/vendor_callback_queue.h"

namespace platform::vendors {

namespace {

constexpr const char* kLogPrefix = "Facebook SDK: ";
constexpr const char* kNotInitialized = "the SDK is not initialized";

template <class Result>
Result Failed(std::string error) {
  Result result;
  // Built before the move below, which would otherwise leave no reliable text to put in the JSON.
  result.rawResult = nlohmann::json{{"error", error}}.dump();
  result.error = std::move(error);
  return result;
}

template <class Result>
Result Cancelled() {
  Result result;
  result.cancelled = true;
  result.rawResult = R"({"cancelled":true})";
  return result;
}

}  // namespace

void SimulatedFacebookSdk::Initialize(const FacebookInitOptions& options, InitCompleteCallback onInitComplete,
                                      HideCallback onHide) {
  initializeCalls_.push_back(options);
  if (options.appId.empty()) {
    engine::Debug::LogError(std::string(kLogPrefix) + "initialization needs an app id");
    return;
  }
  // A null handler keeps the one from an earlier call, and a new one replaces it even while a
  // start is running.
  if (onHide) onHide_ = std::move(onHide);
  if (onInitComplete) pendingInitCallbacks_.push_back(std::move(onInitComplete));
  // A call during a running start only adds its callback to the list that the queued completion
  // will run. A call after completion posts a fresh one, so its callback is answered too.
  if (initializing_) return;
  initializing_ = true;
  std::weak_ptr<bool> alive = alive_;
  VendorCallbackQueue::Current().Post([this, alive] {
    if (alive.expired()) return;
    initialized_ = true;
    initializing_ = false;
    // The list is emptied before the callbacks run, so one that calls Initialize again adds to a
    // new list instead of changing the one being walked. Both flags are already updated, so that
    // nested call posts its own completion.
    for (auto& callback : std::exchange(pendingInitCallbacks_, {})) engine::CallGuarded(callback);
  }, delay_);
}

// True means the call was refused and the warning logged, so the caller must return at once.
bool SimulatedFacebookSdk::Refuse(const std::string& what) const {
  if (initialized_) return false;
  engine::Debug::LogWarning(kLogPrefix + what + " ignored: " + kNotInitialized);
  return true;
}

void SimulatedFacebookSdk::ActivateApp() {
  if (Refuse("app activation")) return;
  ++activationCount_;
}

void SimulatedFacebookSdk::SendAppEvent(const std::string& name, std::optional<float> valueToSum,
                                        const AppEventParameters& parameters) {
  if (Refuse("app event \"" + name + "\"")) return;
  if (const std::string problem = AppEventProblem(name, parameters); !problem.empty()) {
    engine::Debug::LogWarning(kLogPrefix + ("app event dropped: " + problem));
    return;
  }
  appEvents_.push_back({name, valueToSum, parameters});
}

void SimulatedFacebookSdk::SendPurchase(float amount, const std::string& currency,
                                        const AppEventParameters& parameters) {
  if (Refuse("purchase")) return;
  if (const std::string problem = PurchaseProblem(currency, parameters); !problem.empty()) {
    engine::Debug::LogWarning(kLogPrefix + ("purchase dropped: " + problem));
    return;
  }
  purchases_.push_back({amount, currency, parameters});
}

// Chooses the result at call time and delivers it later. Before initialization the error wins and
// the script is left untouched, so a scripted result waits for the first call made after it. With
// one login scripted, the first LogIn gets that result and the second gets `unscripted`.
template <class Result>
void SimulatedFacebookSdk::Answer(std::deque<Result>& script, Result unscripted, ResultCallback<Result> callback) {
  Result result = std::move(unscripted);
  if (!initialized_) {
    result = Failed<Result>(kNotInitialized);
  } else if (!script.empty()) {
    result = std::move(script.front());
    script.pop_front();
  }
  std::weak_ptr<bool> alive = alive_;
  // Only a login's answer changes the SDK itself (its token).
  VendorCallbackQueue::Current().Post([sdk = this, alive, result = std::move(result), callback = std::move(callback)] {
    if (alive.expired()) return;
    // A compile-time branch is needed because the other result types have no accessToken member.
    // The token is stored before the callback runs, so isLoggedIn() is already true inside it; a
    // success without a token leaves the current one unchanged.
    if constexpr (std::is_same_v<Result, FacebookLoginResult>) {
      if (result.succeeded() && result.accessToken) sdk->accessToken_ = result.accessToken;
    } else {
      (void)sdk;
    }
    if (callback) callback(result);
  }, delay_);
}

void SimulatedFacebookSdk::LogIn(const std::vector<std::string>& permissions, FacebookPermissionKind kind,
                                 ResultCallback<FacebookLoginResult> callback) {
  // Recorded before Answer checks initialization, so logins() also holds attempts that fail,
  // unlike appEvents(), which holds only accepted events.
  logins_.push_back({permissions, kind});
  Answer(loginResults_, Cancelled<FacebookLoginResult>(), std::move(callback));
}

void SimulatedFacebookSdk::LogOut() {
  ++logOutCount_;
  accessToken_.reset();
}

void SimulatedFacebookSdk::GraphRequest(const std::string& query, FacebookHttpMethod method,
                                        const std::vector<FacebookFormField>& form,
                                        ResultCallback<FacebookGraphResult> callback) {
  graphRequests_.push_back({query, method, form});
  Answer(graphResults_, Failed<FacebookGraphResult>("no simulated answer for Graph API request \"" + query + "\""),
         std::move(callback));
}

void SimulatedFacebookSdk::ShareLink(const std::string& url, const std::string& title,
                                     const std::string& description, ResultCallback<FacebookShareResult> callback) {
  shares_.push_back({url, title, description});
  Answer(shareResults_, Cancelled<FacebookShareResult>(), std::move(callback));
}

void SimulatedFacebookSdk::SendAppRequest(const std::string& message,
                                          ResultCallback<FacebookAppRequestResult> callback) {
  appRequests_.push_back(message);
  Answer(appRequestResults_, Cancelled<FacebookAppRequestResult>(), std::move(callback));
}

void SimulatedFacebookSdk::SimulateCovering(bool appHidden) {
  std::weak_ptr<bool> alive = alive_;
  VendorCallbackQueue::Current().Post([this, alive, appHidden] {
    // The handler is read at delivery, so one set after this call but before the delay ends is the
    // one that hears it.
    if (!alive.expired() && onHide_) onHide_(appHidden);
  }, delay_);
}

}  // namespace platform::vendors
