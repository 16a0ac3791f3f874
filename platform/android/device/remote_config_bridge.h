#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"
#include "platform/android/device/answer_script.h"
#include "platform/android/device/device_context.h"

namespace platform::android {

inline constexpr const char* kRemoteConfigClass = "com.tessarin.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
inline constexpr const char* kRemoteConfigListenerInterface =
    "com.tessarin.firebase.remoteconfig.engineproxy.EngineProxyListener";
inline constexpr const char* kRemoteConfigEntryClass = "com.tessarin.firebase.remoteconfig.ConfigEntry";

struct RemoteConfigScript {
  std::map<std::string, std::string> parameters;  // what the server holds
  bool fetchFails = false;
  AnswerScript initializeAnswer;  // InitializeSucceeded
  AnswerScript fetchAnswer;       // FetchSucceeded or FetchFailed
};

// The publisher's Java wrapper of the remote configuration: "getInstance", then on its object
// "setEngineProxyListener", "initialize(long)" (answered with InitializeSucceeded), "fetch"
// (answered with FetchSucceeded, or FetchFailed when the script says so or `initialize` was not
// answered yet) and "getConfigEntries", a java.util.List of entries with the String fields
// `key` and `value`: the parameters of the last successful fetch. Answers without a listener
// set go nowhere.
class RemoteConfigBridge : public Scripted<RemoteConfigScript> {
 public:
  // Answers through `context`, which outlives it.
  explicit RemoteConfigBridge(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();


  // Whether "initialize" has been answered, and the minimum fetch interval it was given (none
  // before it).
  bool isInitialized() const;
  std::optional<std::int64_t> minimumFetchIntervalSeconds() const;
  // The parameters the last successful fetch made current.
  std::map<std::string, std::string> activeParameters() const;

 private:
  void Initialize(std::int64_t minimumFetchInterval);
  void Fetch();
  JavaValue ConfigEntries() const;
  void Notify(const JavaValue& listener, const char* method);

  DeviceContext& context_;
  std::shared_ptr<JavaInstance> instance_;
  JavaValue listener_ = JavaValue::Null();
  bool initialized_ = false;
  std::uint64_t initialization_ = 0;  // which `initialize` an answer belongs to
  std::optional<std::int64_t> minimumFetchInterval_;
  std::map<std::string, std::string> active_;
};

}  // namespace platform::android
