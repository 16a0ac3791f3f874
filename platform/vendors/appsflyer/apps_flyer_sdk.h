#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// The install's attribution as the SDK's callback texts give it: a JSON object's members.
using AttributionData = std::map<std::string, nlohmann::json>;

// Where the SDK reports the install's attribution (the conversion listener). Called on the main
// thread.
class AppsFlyerConversionListener {
 public:
  virtual ~AppsFlyerConversionListener() = default;
  // The install's conversion data (a JSON object's text), once per run after the first start.
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  // The conversion query failed; `error` is the SDK's message.
  virtual void onConversionDataFail(const std::string& error) = 0;
  // The app was opened through a deep link: its attribution data (JSON text), or the failure.
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Where the SDK reports the links it generates for the attribute-and-open-store call.
class AppsFlyerUserInviteListener {
 public:
  virtual ~AppsFlyerUserInviteListener() = default;
  // The invite link made for an attribute-and-open-store call, or the failure to make it.
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  // The store link the call opens, when it has made it.
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

// The attribution SDK. It measures nothing before `startSDK`, which needs an `initSDK` with a
// developer key and an application id first; once started it reports the install's conversion
// data to the listener given to `initSDK`, once per run, on the main thread. Listeners are held
// weakly: one that is gone hears nothing.
class AppsFlyerSdk : public VendorLocator<AppsFlyerSdk> {
 public:
  virtual ~AppsFlyerSdk() = default;

  // Sets the keys and the conversion listener; an empty key or id is logged as a warning and
  // leaves the SDK uninitialized (a later start is ignored).
  virtual void initSDK(const std::string& devKey, const std::string& appId,
                       std::weak_ptr<AppsFlyerConversionListener> listener) = 0;
  // Starts measuring and, at the run's first start, sends the conversion query; before a valid
  // initSDK it is ignored with a warning.
  virtual void startSDK() = 0;
  // The app's own identifier of the user, sent with what is measured from then on.
  virtual void setCustomerUserId(const std::string& customerUserId) = 0;
  // An in-app event; one sent before the start is dropped with a warning.
  virtual void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  // Custom pairs sent with the install's records.
  virtual void setAdditionalData(const std::map<std::string, std::string>& data) = 0;
  // While anonymized, the install is measured without identifying the user.
  virtual void anonymizeUser(bool anonymize) = 0;
  // The SDK's own identifier of this install.
  virtual std::string getAppsFlyerId() const = 0;
  // The push token the SDK uses to measure uninstalls.
  virtual void updateServerUninstallToken(const std::string& token) = 0;
  // Attributes a cross-promotion tap to `campaign` and opens the store page of `appId`; the links
  // come to the invite listener (the simulated SDK only records the call and never answers).
  virtual void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                     const std::map<std::string, std::string>& parameters,
                                     std::weak_ptr<AppsFlyerUserInviteListener> listener) = 0;

  // The SDK's parser of its callback texts: the members of the JSON object `text`. Throws
  // std::invalid_argument when the text is not a JSON object.
  static AttributionData CallbackStringToDictionary(const std::string& text);
};

// One paid ad impression for the SDK's ad-revenue connector.
struct AdRevenueData {
  std::string monetizationNetwork;
  std::string mediationNetwork;
  double revenue = 0;
  std::string currency;
  std::map<std::string, std::string> additionalParameters;

  bool operator==(const AdRevenueData&) const = default;
};

// The attribution SDK's ad-revenue connector: it sends ad revenue once started; revenue logged
// before is dropped with a warning.
class AppsFlyerAdRevenue : public VendorLocator<AppsFlyerAdRevenue> {
 public:
  virtual ~AppsFlyerAdRevenue() = default;
  // Starts the connector; a second start does no harm.
  virtual void start() = 0;
  // Sends one impression's revenue; before the start it is dropped with a warning.
  virtual void logAdRevenue(const AdRevenueData& data) = 0;
};

}  // namespace platform::vendors
