/*
 * Simulates a remote configuration that is initialized, fetched and then read. Initialize and
 * Fetch copy just the timing under the lock and hand the rest to the device context as an answer.
 * State changes when that answer runs, with the script and listener of that moment, so changes
 * made while it was pending count. The listener is called after the lock is released, so it can
 * call back into the bridge.
 */
#include "platform/android/device/remote_config_bridge.h"

#include "platform/android/bridge/java_list.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

// Holds copies of key and value, so a list the game has already received doesn't change with a
// later fetch.
class ConfigEntry final : public JavaInstance {
 public:
  ConfigEntry(std::string key, std::string value)
      : JavaInstance(kRemoteConfigEntryClass), key(std::move(key)), value(std::move(value)) {}
  const std::string key;
  const std::string value;
};

}  // namespace

RemoteConfigBridge::RemoteConfigBridge(DeviceContext& context)
    : context_(context), instance_(std::make_shared<JavaInstance>(kRemoteConfigClass)) {}

std::vector<JavaClassDefinition> RemoteConfigBridge::Definitions() {
  JavaClassDefinition wrapper(kRemoteConfigClass);
  AddGetInstance(wrapper, instance_);
  AddListenerSetter(wrapper, kRemoteConfigListenerInterface, mutex_, listener_);
  wrapper
      .AddMethod("initialize", "(J)V",
                 [this](JavaInstance&, const JavaArgs& args) {
                   Initialize(args[0].longValue());
                   return JavaValue();
                 })
      .AddMethod("fetch", "()V",
                 [this](JavaInstance&, const JavaArgs&) {
                   Fetch();
                   return JavaValue();
                 })
      .AddMethod("getConfigEntries", "()Ljava/util/List;",
                 [this](JavaInstance&, const JavaArgs&) { return ConfigEntries(); });

  JavaClassDefinition entry(kRemoteConfigEntryClass);
  entry.AddFieldOf<ConfigEntry>("key", kStringDescriptor, [](ConfigEntry& self) { return JavaValue::String(self.key); })
      .AddFieldOf<ConfigEntry>("value", kStringDescriptor,
                               [](ConfigEntry& self) { return JavaValue::String(self.value); });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kRemoteConfigListenerInterface));
  definitions.push_back(std::move(wrapper));
  definitions.push_back(std::move(entry));
  return definitions;
}

// Call it without mutex_ held and with a copy of the listener. A null listener loses only the
// notification: the state has already changed.
void RemoteConfigBridge::Notify(const JavaValue& listener, const char* method) {
  if (!listener.isNull()) context_.CallListener(listener, method, {});
}

void RemoteConfigBridge::Initialize(std::int64_t minimumFetchInterval) {
  AnswerScript timing;
  std::uint64_t initialization = 0;
  {
    std::lock_guard lock(mutex_);
    minimumFetchInterval_ = minimumFetchInterval;
    // Initializing again makes the bridge uninitialized until the new answer runs; a fetch
    // answered in between fails. The active parameters stay.
    initialized_ = false;
    // Two calls in a row get numbers 1 and 2. When the first answer runs, 1 no longer equals 2, so
    // it ends without a notification and the second one completes the initialization.
    initialization = ++initialization_;
    timing = script_.initializeAnswer;
  }
  context_.Answer(timing, [this, initialization] {
    JavaValue listener;
    {
      std::lock_guard lock(mutex_);
      if (initialization != initialization_) return;  // a later `initialize` replaced this one
      initialized_ = true;
      listener = listener_;
    }
    Notify(listener, "InitializeSucceeded");
  });
}

void RemoteConfigBridge::Fetch() {
  AnswerScript timing;
  {
    std::lock_guard lock(mutex_);
    timing = script_.fetchAnswer;
  }
  context_.Answer(timing, [this] {
    JavaValue listener;
    bool succeeded = false;
    {
      std::lock_guard lock(mutex_);
      // Decided when the answer runs: a fetch requested before the initialization was answered
      // still succeeds if that answer comes first.
      succeeded = initialized_ && !script_.fetchFails;
      // Replaces the whole set, so parameters the script no longer has disappear. A failed fetch
      // keeps the old set.
      if (succeeded) active_ = script_.parameters;
      listener = listener_;
    }
    Notify(listener, succeeded ? "FetchSucceeded" : "FetchFailed");
  });
}

// Entries come in key order, as the map holds them. Before the first successful fetch the list is
// empty, not null.
JavaValue RemoteConfigBridge::ConfigEntries() const {
  std::vector<JavaValue> entries;
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : active_) entries.push_back(JavaValue::Object(std::make_shared<ConfigEntry>(key, value)));
  return JavaValue::Object(std::make_shared<JavaArrayList>(std::move(entries)));
}

bool RemoteConfigBridge::isInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// Set as soon as `initialize` is called, before its answer, and empty until then.
std::optional<std::int64_t> RemoteConfigBridge::minimumFetchIntervalSeconds() const {
  std::lock_guard lock(mutex_);
  return minimumFetchInterval_;
}

std::map<std::string, std::string> RemoteConfigBridge::activeParameters() const {
  std::lock_guard lock(mutex_);
  return active_;
}

}  // namespace platform::android
