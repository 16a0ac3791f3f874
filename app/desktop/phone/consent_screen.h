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

  // The platform is borrowed and must outlive the screen.
  explicit ConsentScreen(platform::android::ConsentPlatform& platform) : platform_(platform) {}

  // Whether a layer is up (it then covers the app).
  bool up() const;
  // Draws the layer the platform has up, or nothing; the second layer's switches start from
  // the stored decisions each time it opens.
  void Paint(ScreenCanvas& canvas);
  // The buttons of the last Paint.
  TapTargets& targets() { return targets_; }
  const TapTargets& targets() const { return targets_; }

  // The name the second layer gives a template; an unknown id is shown as it is.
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
