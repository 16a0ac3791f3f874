#pragma once

#include <string>

namespace Vexta {

// The mediation network's ad-quality module on Android, reached through the bridge: its one
// instance from "getInstance" of the Java class, every Java object released after each call.
// A JavaException says when the module is not on the device.
class IronSourceAdQuality {
 public:
  static constexpr const char* JavaClass = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";

  // Starts the module for the current activity with the app key.
  static void Start(const std::string& appKey);
  static void SetUserConsent(bool consent);
};

}  // namespace Vexta
