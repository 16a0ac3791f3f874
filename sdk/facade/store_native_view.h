#pragma once

#include <string>

namespace Vexta {

// The in-app store sheet of the other phone platform; on Android it does nothing.
class StoreNativeView {
 public:
  // Does nothing on Android.
  static void ShowAppInStore(const std::string& /*appId*/) {}
  static void ShowAppInStore(const std::string& /*appId*/, bool /*landscape*/) {}
};

}  // namespace Vexta
