/*
 * Turns both Java overloads of setDataProcessingOptions into one kind of record, appended under
 * the mutex and read back as a copy.
 */
#include "platform/android/device/audience_network_settings.h"

#include "platform/android/device/device_context.h"

namespace platform::android {

std::vector<JavaClassDefinition> AudienceNetworkSettings::Definitions() {
  // Captures nothing but this, so the copies registered for the two overloads write to the same
  // list.
  const auto record = [this](const JavaArgs& args) {
    RequireNonNull(args[0], "data processing options");
    // Filled as a local before locking, so if a null check throws midway no partial call is
    // stored.
    AudienceNetworkDataProcessing call;
    for (const JavaValue& option : args[0].elements()) {
      RequireNonNull(option, "data processing option");
      call.options.push_back(*option.stringValue());
    }
    // The argument count tells the overloads apart: (["A"], 1, 2) stores country 1 and state 2,
    // while (["A"]) keeps both at 0.
    if (args.size() == 3) {
      call.country = args[1].intValue();
      call.state = args[2].intValue();
    }
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    return JavaValue();
  };
  JavaClassDefinition settings(kAudienceNetworkSettingsClass);
  settings.AddStaticMethod("setDataProcessingOptions", "([Ljava/lang/String;)V", record)
      .AddStaticMethod("setDataProcessingOptions", "([Ljava/lang/String;II)V", record);
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(settings));
  return definitions;
}

std::vector<AudienceNetworkDataProcessing> AudienceNetworkSettings::dataProcessingCalls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace platform::android
