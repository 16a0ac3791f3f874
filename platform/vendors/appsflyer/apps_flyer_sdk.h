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
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Where the SDK reports the links it generates for the attribute-and-open-store call.
class AppsFlyerUserInviteListener {
 public:
  virtual ~AppsFlyerUserInviteListener() = default;
  virtual void onInviteLinkGenerated(const std::string& link) = 0;
  virtual void onInviteLinkGeneratedFailure(const std::string& error) = 0;
  virtual void onOpenStoreLinkGenerated(const std::string& link) = 0;
};

// The attribution SDK. It measures nothing before `startSDK`, which needs an `initSDK` with a
// developer key and an application id first; once started it reports the install's conversion
// data to the listener given to `initSDK`, once per run, on the main thread. Listeners are held
// weakly: one that is gone hears nothing.
class AppsFlyerSdk : public VendorLocator<AppsFlyerSdk> {
 public:
  virtual ~AppsFlyerSdk() = default;

  virtual void initSDK(const std::string& devKey, const std::string& appId,
                       std::weak_ptr<AppsFlyerConversionListener> listener) = 0;
  virtual void startSDK() = 0;
  virtual void setCustomerUserId(const std::string& customerUserId) = 0;
  // An in-app event; one sent before the start is dropped with a warning.
  virtual void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  virtual void setAdditionalData(const std::map<std::string, std::string>& data) = 0;
  // While anonymized, the install is measured without identifying the user.
  virtual void anonymizeUser(bool anonymize) = 0;
  // The SDK's own identifier of this install.
  virtual std::string getAppsFlyerId() const = 0;
  virtual void updateServerUninstallToken(const std::string& token) = 0;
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
  virtual void start() = 0;
  virtual void logAdRevenue(const AdRevenueData& data) = 0;
};

}  // namespace platform::vendors
