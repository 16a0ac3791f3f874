#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vendors/appsflyer/apps_flyer_sdk.h"

namespace platform::vendors {

// How the simulated attribution server answers the install's conversion query.
struct ConversionAnswer {
  enum class Kind { Success, Failure, Never };

  Kind kind = Kind::Success;
  // The callback text: the conversion data of a success, the error of a failure.
  std::string text = R"({"af_status":"Organic","is_first_launch":true})";
  double delaySeconds = 1.0;  // unscaled time after the start

  // Ready-made answers: an organic or a non-organic install's data, a failure with `error`, or
  // no answer at all.
  static ConversionAnswer Organic(double delaySeconds = 1.0);
  static ConversionAnswer NonOrganic(const std::string& mediaSource, const std::string& campaign,
                                     double delaySeconds = 1.0);
  static ConversionAnswer Failed(const std::string& error, double delaySeconds = 1.0);
  static ConversionAnswer NoAnswer();
};

// The attribution SDK of a simulated device, without a network: it keeps every call, in order,
// and answers the conversion query of the first start of the run as scripted (an organic
// install after 1 s unless told otherwise) through the engine's VendorCallbackQueue. A start
// before a valid initSDK, and an event before the start, are refused with a warning.
class SimulatedAppsFlyerSdk final : public AppsFlyerSdk {
 public:
  struct Init {
    std::string devKey;
    std::string appId;
  };
  struct Event {
    std::string name;
    std::map<std::string, std::string> values;
  };
  struct OpenStore {
    std::string appId;
    std::string campaign;
    std::map<std::string, std::string> parameters;
  };

  void initSDK(const std::string& devKey, const std::string& appId,
               std::weak_ptr<AppsFlyerConversionListener> listener) override;
  void startSDK() override;
  void setCustomerUserId(const std::string& customerUserId) override;
  void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void setAdditionalData(const std::map<std::string, std::string>& data) override;
  void anonymizeUser(bool anonymize) override;
  std::string getAppsFlyerId() const override { return appsFlyerId_; }
  void updateServerUninstallToken(const std::string& token) override;
  void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                             const std::map<std::string, std::string>& parameters,
                             std::weak_ptr<AppsFlyerUserInviteListener> listener) override;

  // Scripting.
  void ScriptConversion(ConversionAnswer answer) { conversion_ = std::move(answer); }
  void SetAppsFlyerId(std::string id) { appsFlyerId_ = std::move(id); }
  // Hears the name of every call as it is made.
  void SetCallObserver(std::function<void(const std::string& call)> observer) { observer_ = std::move(observer); }

  // What was asked. `calls()` names every call in order ("initSDK", "startSDK", ...).
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<Init>& initCalls() const { return initCalls_; }
  int startCount() const { return startCount_; }
  bool isStarted() const { return startCount_ > 0; }
  const std::vector<std::string>& customerUserIds() const { return customerUserIds_; }
  const std::vector<Event>& events() const { return events_; }
  const std::vector<std::map<std::string, std::string>>& additionalData() const { return additionalData_; }
  const std::vector<bool>& anonymizeCalls() const { return anonymizeCalls_; }
  bool isAnonymized() const { return !anonymizeCalls_.empty() && anonymizeCalls_.back(); }
  const std::vector<std::string>& uninstallTokens() const { return uninstallTokens_; }
  const std::vector<OpenStore>& openStoreCalls() const { return openStoreCalls_; }
  int conversionAnswersGiven() const { return conversionAnswersGiven_; }

 private:
  void AnswerConversion();
  void Record(const char* call);

  // Answers still queued when the simulation is gone are dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  ConversionAnswer conversion_;
  std::string appsFlyerId_ = "1718006400000-5071946283015749372";
  bool initialized_ = false;
  std::weak_ptr<AppsFlyerConversionListener> listener_;

  std::function<void(const std::string&)> observer_;
  std::vector<std::string> calls_;
  std::vector<Init> initCalls_;
  int startCount_ = 0;
  std::vector<std::string> customerUserIds_;
  std::vector<Event> events_;
  std::vector<std::map<std::string, std::string>> additionalData_;
  std::vector<bool> anonymizeCalls_;
  std::vector<std::string> uninstallTokens_;
  std::vector<OpenStore> openStoreCalls_;
  int conversionAnswersGiven_ = 0;
};

// The ad-revenue connector of a simulated device: keeps what it was given once started.
class SimulatedAppsFlyerAdRevenue final : public AppsFlyerAdRevenue {
 public:
  void start() override { ++startCount_; }
  void logAdRevenue(const AdRevenueData& data) override;

  // How many starts the connector had, and the revenue it kept (what came before the start is not
  // kept).
  int startCount() const { return startCount_; }
  const std::vector<AdRevenueData>& revenues() const { return revenues_; }

 private:
  int startCount_ = 0;
  std::vector<AdRevenueData> revenues_;
};

}  // namespace platform::vendors
