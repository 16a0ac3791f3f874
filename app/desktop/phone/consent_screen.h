#pragma once

#include <map>
#include <string>

#include "app/desktop/display/screen_canvas.h"
#include "app/desktop/phone/tap_target.h"
#include "platform/android/device/consent_platform.h"

namespace desktop::phone {

// The consent platform's layers as the phone shows them. The first layer is a sheet over the
// dimmed app with "Accept all", "Deny" and "Settings"; the second layer lists the app's
// consent templates with a switch each and "Save". The person's taps go to the platform, which
// answers the app through the bridge as a phone's would.
class ConsentScreen {
 public:
  static constexpr const char* AcceptAllLabel = "Accept all";
  static constexpr const char* DenyLabel = "Deny";
  static constexpr const char* SettingsLabel = "Settings";
  static constexpr const char* SaveLabel = "Save";

  explicit ConsentScreen(platform::android::ConsentPlatform& platform) : platform_(platform) {}

  // Whether a layer is up (it then covers the app).
  bool up() const;
  void Paint(ScreenCanvas& canvas);
  TapTargets& targets() { return targets_; }
  const TapTargets& targets() const { return targets_; }

  // The name the second layer gives a template.
  static std::string TemplateName(const std::string& templateId);

 private:
  void PaintFirstLayer(ScreenCanvas& canvas);
  void PaintSecondLayer(ScreenCanvas& canvas);

  platform::android::ConsentPlatform& platform_;
  TapTargets targets_;
  std::map<std::string, bool> switches_;  // the second layer's, from the decisions when it opened
  bool secondLayerOpen_ = false;
};

}  // namespace desktop::phone
