/*
 * Simulates the attribution SDK in memory: calls leave their arguments in lists, and their names
 * pass through Record into one ordered log and on to the observer. An accepted initSDK must come
 * before startSDK counts as a start; the first counted start queues the scripted conversion
 * answer, which reaches the listener later. The ad-revenue connector keeps its own start count, so
 * starting the SDK does not start it.
 */
#include "platform/vendors/appsflyer/simulated_apps_flyer_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "platform/vendors/vendor_callback_queue.h"

namespace platform::vendors {

namespace {
constexpr const char* kLogPrefix = "Attribution SDK: ";
}

ConversionAnswer ConversionAnswer::Organic(double delaySeconds) {
  return {Kind::Success, R"({"af_status":"Organic","is_first_launch":true})", delaySeconds};
}

ConversionAnswer ConversionAnswer::NonOrganic(const std::string& mediaSource, const std::string& campaign,
                                              double delaySeconds) {
  const nlohmann::json data = {
      {"af_status", "Non-organic"}, {"media_source", mediaSource}, {"campaign", campaign}, {"is_first_launch", true}};
  return {Kind::Success, data.dump(), delaySeconds};
}

ConversionAnswer ConversionAnswer::Failed(const std::string& error, double delaySeconds) {
  return {Kind::Failure, error, delaySeconds};
}

ConversionAnswer ConversionAnswer::NoAnswer() { return {Kind::Never, {}, 0}; }

// Appends before notifying, so an observer that reads calls() already finds this call at the end.
void SimulatedAppsFlyerSdk::Record(const char* call) {
  calls_.push_back(call);
  if (observer_) observer_(call);
}

void SimulatedAppsFlyerSdk::initSDK(const std::string& devKey, const std::string& appId,
                                    std::weak_ptr<AppsFlyerConversionListener> listener) {
  initCalls_.push_back({devKey, appId});
  Record("initSDK");
  // A refused call has been recorded by now, but returns before touching initialized_ or
  // listener_, so an earlier accepted initSDK stays in force.
  if (devKey.empty() || appId.empty()) {
    engine::Debug::LogWarning(std::string(kLogPrefix) + "initSDK needs a developer key and an application id");
    return;
  }
  initialized_ = true;
  listener_ = std::move(listener);
}

void SimulatedAppsFlyerSdk::startSDK() {
  if (!initialized_) {
    Record("startSDK");
    engine::Debug::LogWarning(std::string(kLogPrefix) + "startSDK ignored: the SDK is not initialized");
    return;
  }
  // The conversion query goes out with the first start of the run only.
  const bool first = startCount_++ == 0;
  // The count is raised before the observer runs, so isStarted() is already true for it. The first
  // start reads 0 and sends the query; a second reads 1 and does not.
  Record("startSDK");
  if (first) AnswerConversion();
}

void SimulatedAppsFlyerSdk::AnswerConversion() {
  if (conversion_.kind == ConversionAnswer::Kind::Never) return;
  std::weak_ptr<bool> alive = alive_;
  // The answer is copied here, so a later ScriptConversion does not alter a queued one. The
  // listener is looked up at delivery, so a later accepted initSDK can still replace it.
  VendorCallbackQueue::Current().Post(
      [this, alive, answer = conversion_] {
        // Must precede any member access: once the object is destroyed, `this` dangles and only
        // the captured weak_ptr can be used.
        if (alive.expired()) return;
        // Counted before the listener check, so an answer nobody hears still counts.
        ++conversionAnswersGiven_;
        const auto listener = listener_.lock();
        if (!listener) return;
        if (answer.kind == ConversionAnswer::Kind::Success) {
          listener->onConversionDataSuccess(answer.text);
        } else {
          listener->onConversionDataFail(answer.text);
        }
      },
      conversion_.delaySeconds);
}

void SimulatedAppsFlyerSdk::setCustomerUserId(const std::string& customerUserId) {
  customerUserIds_.push_back(customerUserId);
  Record("setCustomerUserId");
}

void SimulatedAppsFlyerSdk::sendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // Recorded before the start check, so a dropped event appears in calls() but not in events().
  Record("sendEvent");
  if (startCount_ == 0) {
    engine::Debug::LogWarning(kLogPrefix + ("event \"" + name + "\" dropped: the SDK is not started"));
    return;
  }
  events_.push_back({name, values});
}

void SimulatedAppsFlyerSdk::setAdditionalData(const std::map<std::string, std::string>& data) {
  additionalData_.push_back(data);
  Record("setAdditionalData");
}

void SimulatedAppsFlyerSdk::anonymizeUser(bool anonymize) {
  anonymizeCalls_.push_back(anonymize);
  Record("anonymizeUser");
}

void SimulatedAppsFlyerSdk::updateServerUninstallToken(const std::string& token) {
  uninstallTokens_.push_back(token);
  Record("updateServerUninstallToken");
}

void SimulatedAppsFlyerSdk::attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                                  const std::map<std::string, std::string>& parameters,
                                                  std::weak_ptr<AppsFlyerUserInviteListener>) {
  openStoreCalls_.push_back({appId, campaign, parameters});
  Record("attributeAndOpenStore");
}

void SimulatedAppsFlyerAdRevenue::logAdRevenue(const AdRevenueData& data) {
  if (startCount_ == 0) {
    engine::Debug::LogWarning(std::string(kLogPrefix) + "ad revenue dropped: the connector is not started");
    return;
  }
  revenues_.push_back(data);
}

}  // namespace platform::vendors
