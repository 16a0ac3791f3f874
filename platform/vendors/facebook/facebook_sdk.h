#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/vendors/facebook/facebook_results.h"

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// The options of Initialize; the app id is required.
struct FacebookInitOptions {
  std::string appId;
  std::string clientToken;
  bool cookie = true;
  bool logging = true;
  bool status = true;
  bool xfbml = false;
  bool frictionlessRequests = true;
  std::string authResponse;  // empty: none
  std::string locale = "en_US";
};

using AppEventValue = std::variant<bool, int, double, std::string>;
using AppEventParameters = std::map<std::string, AppEventValue>;

// Limits on how the SDK may use the user's data; an empty option list lifts them.
struct DataProcessingOptions {
  std::vector<std::string> options;
  int country = 0;
  int state = 0;

  bool operator==(const DataProcessingOptions&) const = default;
};

enum class FacebookPermissionKind { Read, Publish };
enum class FacebookHttpMethod { Get, Post, Delete };

// One field of a Graph API form; a file part names its file and type.
struct FacebookFormField {
  std::string name;
  std::string value;
  std::string fileName;
  std::string mimeType;

  bool operator==(const FacebookFormField&) const = default;
};

// The Facebook SDK. Everything but the privacy switches needs a finished initialization.
// Answers (initialization, login, requests, dialogs) arrive later, on the main thread.
class FacebookSdk : public VendorLocator<FacebookSdk> {
 public:
  using InitCompleteCallback = std::function<void()>;
  // True when the SDK is about to cover the app, false when it gives the screen back.
  using HideCallback = std::function<void(bool appHidden)>;
  template <class Result>
  using ResultCallback = std::function<void(const Result&)>;

  virtual ~FacebookSdk() = default;

  // Starts the SDK; `onInitComplete` runs once it is up (each caller's, also during a running
  // start). Without an app id an error is logged and it never completes.
  virtual void Initialize(const FacebookInitOptions& options, InitCompleteCallback onInitComplete,
                          HideCallback onHide) = 0;
  // Whether the initialization has completed, and whether a login holds an access token.
  virtual bool isInitialized() const = 0;
  virtual bool isLoggedIn() const = 0;
  // Reports an app launch; before initialization it is ignored with a warning.
  virtual void ActivateApp() = 0;

  // An app event and a purchase; one with an invalid name, more than 25 parameters or a bad
  // currency, or sent before initialization, is dropped with a warning.
  virtual void SendAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const AppEventParameters& parameters) = 0;
  virtual void SendPurchase(float amount, const std::string& currency, const AppEventParameters& parameters) = 0;

  // Privacy switches.
  virtual void SetAutomaticEventLogging(bool enabled) = 0;
  virtual void SetAdvertiserIdCollection(bool enabled) = 0;
  virtual void SetDataProcessing(const DataProcessingOptions& options) = 0;

  // Each answers its callback later; before initialization with an error, and a dialog the user
  // closes as cancelled. A successful login keeps its token until LogOut.
  virtual void LogIn(const std::vector<std::string>& permissions, FacebookPermissionKind kind,
                     ResultCallback<FacebookLoginResult> callback) = 0;
  virtual void LogOut() = 0;
  virtual void GraphRequest(const std::string& query, FacebookHttpMethod method,
                            const std::vector<FacebookFormField>& form,
                            ResultCallback<FacebookGraphResult> callback) = 0;
  virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                         ResultCallback<FacebookShareResult> callback) = 0;
  virtual void SendAppRequest(const std::string& message, ResultCallback<FacebookAppRequestResult> callback) = 0;
};

}  // namespace platform::vendors
