#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/core_service_contract.h"
#include "framework/facebook/facebook_results.h"
#include "framework/facebook/http_method.h"
#include "platform/vendors/facebook/facebook_sdk.h"

namespace Tessarin::Facebook {

using AppEventParameters = platform::vendors::AppEventParameters;
using FormField = platform::vendors::FacebookFormField;

// The Facebook SDK for the rest of the app: its start (once the advertising-identifier
// consent is decided), its privacy switches kept in line with the consents, app events,
// login, Graph API calls, link sharing and app requests. Main thread.
class IFacebookService : public virtual ICoreService {
 public:
  template <class R>
  using Callback = std::function<void(const R&)>;

  // Raised once the SDK has started (after the consents were applied and the app activated).
  virtual engine::Event<>& SdkInitialized() = 0;
  // The SDK is about to cover the app / gives the screen back.
  virtual engine::Event<>& ViewWillShow() = 0;
  virtual engine::Event<>& ViewClosed() = 0;

  // Whether the SDK has started, and whether a login holds an access token.
  virtual bool IsSdkInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  // Starts the SDK unless it runs or is starting (then nothing happens); needed only when the
  // "Facebook" node turns the automatic start off. The outcome comes as SdkInitialized.
  virtual void InitializeSdk() = 0;

  // Asks the user to log in with read (the default) or publish permissions; `callback` gets the
  // result later (an error before the SDK has started, cancelled when the user closes the dialog).
  virtual void FacebookLogin(const std::vector<std::string>& permissions, Callback<LoginResult> callback) = 0;
  virtual void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                             Callback<LoginResult> callback) = 0;
  // Drops the access token; nothing happens when nobody is logged in.
  virtual void FacebookLogout() = 0;

  // App events, sent, held or dropped as the legal consent says (see FacebookService); the SDK
  // drops one that is not well formed, with a warning.
  virtual void LogEvent(const std::string& logEventName) = 0;
  virtual void LogEvent(const std::string& logEventName, std::optional<float> valueToSum,
                        const AppEventParameters& parameters) = 0;
  // A purchase of `purchaseValue` in the three-letter `currency`, held or dropped as app events are.
  virtual void LogPurchase(float purchaseValue, const std::string& currency) = 0;
  virtual void LogPurchase(float purchaseValue, const std::string& currency, const AppEventParameters& parameters) = 0;
  // The SDK's standard events: level achieved, tutorial completion, credits spent.
  virtual void LogLevelEvent(int level) = 0;
  virtual void LogCompletedTutorial(const std::string& contentId, bool success) = 0;
  virtual void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) = 0;

  // A Graph API request; `callback` gets the result later, with the error of a failed request.
  virtual void GraphApiCall(const std::string& query, HttpMethod httpMethod, Callback<GraphApiResult> callback) = 0;
  // With a multipart form.
  virtual void GraphApiCall(const std::string& query, HttpMethod httpMethod, const std::vector<FormField>& form,
                            Callback<GraphApiResult> callback) = 0;
  // With plain form fields.
  virtual void GraphApiCall(const std::string& query, HttpMethod httpMethod,
                            const std::map<std::string, std::string>& formData, Callback<GraphApiResult> callback) = 0;
  // The share and app-request dialogs; `callback` gets the result (cancelled when the user closes
  // the dialog, an error before the SDK has started).
  virtual void ShareLink(const std::string& link, Callback<ShareResult> callback) = 0;
  virtual void Invite(const std::string& message, Callback<InviteResult> callback) = 0;
};

}  // namespace Tessarin::Facebook
