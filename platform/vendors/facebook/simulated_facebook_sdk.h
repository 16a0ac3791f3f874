#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vendors/facebook/facebook_sdk.h"

namespace platform::vendors {

// The Facebook SDK of a simulated device, without a network: it keeps every call and answers
// through the engine's VendorCallbackQueue on a later frame, after the scripted delay.
// - Initialization completes unless the app id is empty (then an error is logged and it never
//   completes). Every completion callback given to Initialize runs once the SDK is up.
// - App events and purchases are checked as the SDK checks them (names of 1 to 40 letters,
//   digits, '_', '-' or blanks, not starting with '-' or a blank; at most 25 parameters; a
//   three-letter currency); one that fails, or comes before initialization, is not sent and a
//   warning says why.
// - Logins, shares and app requests are answered with the scripted results in order; with none
//   scripted the simulated user closes the dialog (cancelled). Graph API requests with none
//   scripted fail with an error. Before initialization each fails with an error.
class SimulatedFacebookSdk final : public FacebookSdk {
 public:
  struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    AppEventParameters parameters;
  };
  struct Purchase {
    float amount;
    std::string currency;
    AppEventParameters parameters;
  };
  struct Login {
    std::vector<std::string> permissions;
    FacebookPermissionKind kind;
  };
  struct GraphCall {
    std::string query;
    FacebookHttpMethod method;
    std::vector<FacebookFormField> form;
  };
  struct Share {
    std::string url;
    std::string title;
    std::string description;
  };

  void Initialize(const FacebookInitOptions& options, InitCompleteCallback onInitComplete,
                  HideCallback onHide) override;
  bool isInitialized() const override { return initialized_; }
  bool isLoggedIn() const override { return accessToken_.has_value(); }
  void ActivateApp() override;
  void SendAppEvent(const std::string& name, std::optional<float> valueToSum,
                    const AppEventParameters& parameters) override;
  void SendPurchase(float amount, const std::string& currency, const AppEventParameters& parameters) override;
  void SetAutomaticEventLogging(bool enabled) override { automaticEventLogging_.push_back(enabled); }
  void SetAdvertiserIdCollection(bool enabled) override { advertiserIdCollection_.push_back(enabled); }
  void SetDataProcessing(const DataProcessingOptions& options) override { dataProcessing_.push_back(options); }
  void LogIn(const std::vector<std::string>& permissions, FacebookPermissionKind kind,
             ResultCallback<FacebookLoginResult> callback) override;
  void LogOut() override;
  void GraphRequest(const std::string& query, FacebookHttpMethod method, const std::vector<FacebookFormField>& form,
                    ResultCallback<FacebookGraphResult> callback) override;
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 ResultCallback<FacebookShareResult> callback) override;
  void SendAppRequest(const std::string& message, ResultCallback<FacebookAppRequestResult> callback) override;

  // Scripting.
  void SetDelay(double seconds) { delay_ = seconds; }
  void ScriptLogin(FacebookLoginResult result) { loginResults_.push_back(std::move(result)); }
  void ScriptGraphResponse(FacebookGraphResult result) { graphResults_.push_back(std::move(result)); }
  void ScriptShare(FacebookShareResult result) { shareResults_.push_back(std::move(result)); }
  void ScriptAppRequest(FacebookAppRequestResult result) { appRequestResults_.push_back(std::move(result)); }
  // The SDK covers the app (true) or gives the screen back (false): the hide callback hears it.
  void SimulateCovering(bool appHidden);

  // What was asked, in order.
  const std::vector<FacebookInitOptions>& initializeCalls() const { return initializeCalls_; }
  int activationCount() const { return activationCount_; }
  const std::vector<AppEvent>& appEvents() const { return appEvents_; }
  const std::vector<Purchase>& purchases() const { return purchases_; }
  const std::vector<bool>& automaticEventLoggingCalls() const { return automaticEventLogging_; }
  const std::vector<bool>& advertiserIdCollectionCalls() const { return advertiserIdCollection_; }
  const std::vector<DataProcessingOptions>& dataProcessingCalls() const { return dataProcessing_; }
  const std::vector<Login>& logins() const { return logins_; }
  int logOutCount() const { return logOutCount_; }
  const std::vector<GraphCall>& graphRequests() const { return graphRequests_; }
  const std::vector<Share>& shares() const { return shares_; }
  const std::vector<std::string>& appRequests() const { return appRequests_; }

 private:
  template <class Result>
  void Answer(std::deque<Result>& script, Result unscripted, ResultCallback<Result> callback);
  bool Refuse(const std::string& what) const;

  // Answers still queued when the simulation is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  double delay_ = 0;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<InitCompleteCallback> pendingInitCallbacks_;
  HideCallback onHide_;
  std::optional<FacebookAccessToken> accessToken_;

  std::deque<FacebookLoginResult> loginResults_;
  std::deque<FacebookGraphResult> graphResults_;
  std::deque<FacebookShareResult> shareResults_;
  std::deque<FacebookAppRequestResult> appRequestResults_;

  std::vector<FacebookInitOptions> initializeCalls_;
  int activationCount_ = 0;
  std::vector<AppEvent> appEvents_;
  std::vector<Purchase> purchases_;
  std::vector<bool> automaticEventLogging_;
  std::vector<bool> advertiserIdCollection_;
  std::vector<DataProcessingOptions> dataProcessing_;
  std::vector<Login> logins_;
  int logOutCount_ = 0;
  std::vector<GraphCall> graphRequests_;
  std::vector<Share> shares_;
  std::vector<std::string> appRequests_;
};

}  // namespace platform::vendors
