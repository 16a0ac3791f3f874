#pragma once

#include "framework/firebase/analytics_parameters.h"
#include "platform/android/bridge/java_object.h"

namespace Tessarin::Firebase {

// A new Java android.os.Bundle with the parameters put in order, each by its value's type
// (see AnalyticsParameters); values of other types are left out without a message.
platform::android::JavaObject CreateAndroidBundleFromDictionary(const AnalyticsParameters& parameters);

}  // namespace Tessarin::Firebase
