#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"

namespace platform::android {

// Activities the app starts: `new Intent(String action)` and, on the activity,
// "startActivity(Intent)". It keeps the action of every intent started, "" for an intent made
// without one (a package's launch intent).
class ActivityLauncher {
 public:
  // Adds "startActivity" to the activity's class.
  void ExtendActivity(JavaClassDefinition& activity);
  // Adds the action constructor and "getAction" to the intent's class.
  void ExtendIntent(JavaClassDefinition& intent);

  // The action of every intent started, oldest first; any thread.
  std::vector<std::string> startedActions() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> started_;
};

}  // namespace platform::android
