/*
 * Answers the game's Java analytics calls by recording them: the static methods store their
 * arguments in fields under the mutex, and the accessors hand out copies of those fields under the
 * same mutex. Only getAppInstanceId leads to an answer, which goes through the device context to
 * the listener that was set when the request came in. The method bodies capture `this`, so the
 * definitions must be unregistered before the bridge is destroyed.
 */
#include "platform/android/device/firebase_analytics_bridge.h"

#include "platform/android/bridge/android_bundle.h"
#include "platform/android/bridge/java_exception.h"
#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

// The null check must come first: dereferencing the text of a null Java string would be undefined.
std::string RequiredText(const JavaValue& value, const std::string& what) {
  RequireNonNull(value, what);
  return *value.stringValue();
}

}  // namespace

FirebaseAnalyticsBridge::FirebaseAnalyticsBridge(DeviceContext& context)
    : context_(context), instance_(std::make_shared<JavaInstance>(kFirebaseAnalyticsClass)) {
  // Written without the lock, as no other thread can know the object yet.
  script_.appInstanceId = context_.memory().state().appInstanceId;
}

std::vector<JavaClassDefinition> FirebaseAnalyticsBridge::Definitions() {
  const auto locked = [this](auto change) { return LockedStaticBody(mutex_, std::move(change)); };
  JavaClassDefinition analytics(kFirebaseAnalyticsClass);
  AddGetInstance(analytics, instance_);
  AddListenerSetter(analytics, kFirebaseAnalyticsListenerInterface, mutex_, listener_);
  analytics
      .AddStaticMethod("logEvent", "(Ljava/lang/String;)V", locked([this](const JavaArgs& args) {
                         // No parameters at all is kept apart from an empty bundle, which would be
                         // stored as an empty map.
                         events_.push_back({RequiredText(args[0], "event name"), std::nullopt});
                       }))
      .AddStaticMethod("logEvent", "(Ljava/lang/String;Landroid/os/Bundle;)V", locked([this](const JavaArgs& args) {
                         RequireNonNull(args[1], "event parameters");
                         // An object of another class makes this reference cast throw
                         // std::bad_cast, and then no event is recorded.
                         const auto& bundle = dynamic_cast<const AndroidBundle&>(*args[1].instance());
                         events_.push_back({RequiredText(args[0], "event name"), bundle.entries()});
                       }))
      .AddStaticMethod("setConsent", "(Z)V", locked([this](const JavaArgs& args) { consent_ = args[0].boolValue(); }))
      .AddStaticMethod("setUserId", "(Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) { userId_ = args[0].stringValue(); }))
      .AddStaticMethod("setUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V",
                       locked([this](const JavaArgs& args) {
                         // A repeated name overwrites the earlier value. A null value is stored as
                         // an empty optional, so the name stays in the map.
                         userProperties_[RequiredText(args[0], "user property name")] = args[1].stringValue();
                       }))
      .AddStaticMethod("setSessionTimeoutDuration", "(J)V",
                       locked([this](const JavaArgs& args) { sessionTimeoutMillis_ = args[0].longValue(); }))
      .AddMethod("getAppInstanceId", "()V", [this](JavaInstance&, const JavaArgs&) {
        // Not wrapped in `locked`: RequestAppInstanceId takes mutex_ itself, and a std::mutex must
        // not be locked twice by one thread.
        RequestAppInstanceId();
        return JavaValue();
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kFirebaseAnalyticsListenerInterface));
  definitions.push_back(std::move(analytics));
  return definitions;
}

void FirebaseAnalyticsBridge::RequestAppInstanceId() {
  // Script and listener are copied at the time of the request, so a later SetScript or listener
  // change doesn't alter an answer already under way.
  FirebaseAnalyticsScript s;
  JavaValue listener;
  {
    std::lock_guard lock(mutex_);
    s = script_;
    listener = listener_;
  }
  RequireListenerSet(listener, "getAppInstanceId");
  context_.Answer(s.answer, [this, listener, id = s.appInstanceId] {
    context_.CallListener(listener, "AppInstanceIdReceived", {JavaValue::String(id)});
  });
}

std::vector<AnalyticsEvent> FirebaseAnalyticsBridge::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::optional<bool> FirebaseAnalyticsBridge::consent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

// The outer optional is empty until setUserId is called; the inner one is empty when the id it was
// given was null.
std::optional<std::optional<std::string>> FirebaseAnalyticsBridge::userId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

std::map<std::string, std::optional<std::string>> FirebaseAnalyticsBridge::userProperties() const {
  std::lock_guard lock(mutex_);
  return userProperties_;
}

std::optional<std::int64_t> FirebaseAnalyticsBridge::sessionTimeoutMillis() const {
  std::lock_guard lock(mutex_);
  return sessionTimeoutMillis_;
}

}  // namespace platform::android
