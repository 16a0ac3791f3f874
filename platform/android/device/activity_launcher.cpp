/*
 * Records the action of each intent passed to startActivity, telling intents built with an action
 * apart from plain ones by their C++ type; the registered lambdas capture this, so the launcher
 * must outlive the class definitions it extended.
 */
#include "platform/android/device/activity_launcher.h"

#include <memory>

#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/device_context.h"
#include "platform/android/device/package_queries.h"

namespace platform::android {

namespace {

// The action is const, so getAction and startActivity can read it without a lock.
class ActionIntent final : public JavaInstance {
 public:
  explicit ActionIntent(std::string action) : JavaInstance(kIntentClass), action(std::move(action)) {}
  const std::string action;
};

}  // namespace

void ActivityLauncher::ExtendActivity(JavaClassDefinition& activity) {
  activity.AddMethod("startActivity", "(" + DescriptorOf(kIntentClass) + ")V",
                     [this](JavaInstance&, const JavaArgs& args) {
                       RequireNonNull(args[0], "intent");
                       // The cast gives null for an intent not built by the action constructor,
                       // and such a start is still recorded, as "".
                       const auto* withAction = dynamic_cast<const ActionIntent*>(args[0].instance().get());
                       std::lock_guard lock(mutex_);
                       started_.push_back(withAction ? withAction->action : std::string());
                       return JavaValue();
                     });
}

void ActivityLauncher::ExtendIntent(JavaClassDefinition& intent) {
  intent
      .AddConstructor("(Ljava/lang/String;)V",
                      [](const JavaArgs& args) {
                        // Comes before the dereference below, which needs a string to be present.
                        RequireNonNull(args[0], "intent action");
                        return std::make_shared<ActionIntent>(*args[0].stringValue());
                      })
      .AddMethodOf<ActionIntent>("getAction", "()Ljava/lang/String;",
                                 [](ActionIntent& self, const JavaArgs&) { return JavaValue::String(self.action); });
}

std::vector<std::string> ActivityLauncher::startedActions() const {
  // Returns a copy made under the lock, so callers can walk it while new starts arrive.
  std::lock_guard lock(mutex_);
  return started_;
}

}  // namespace platform::android
