#pragma once

#include <optional>
#include <string>

#include "app/desktop/display/screen_overlay.h"
#include "app/desktop/phone/banner_area.h"
#include "app/desktop/phone/consent_screen.h"
#include "app/desktop/phone/full_screen_ad.h"
#include "platform/android/device/simulated_device.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"

namespace desktop {

// What the simulated phone and its vendors show over the app, as on a phone: the banner in
// its area, full-screen ads with their close button and, on top, the consent platform's
// layers. The consent layer and a full-screen ad cover the app and take every touch; the
// banner takes the touches on it. Without a mediation network only the phone's own screens
// show. Main thread.
class PhoneScreens final : public ScreenOverlay {
 public:
  // Shows the device's consent platform and web views and, when not null, the mediation
  // network's ads; both are borrowed and must outlive the screens.
  PhoneScreens(platform::android::SimulatedDevice& device, platform::vendors::SimulatedIronSourceSdk* mediation);

  void Paint(ScreenCanvas& canvas) override;
  bool Press(glm::vec2 at) override;
  void Release(glm::vec2 at) override;
  // The area of the button with `label` on the screen in front (the consent layer, else a
  // full-screen ad, else the banner) as last painted; none when it drew none.
  std::optional<engine::Rect> Find(const std::string& label) const;

  // The vendors wait for the person in front of the screen instead of acting by themselves:
  // the consent layers and the full-screen ads stay up until the person answers or closes them.
  static void LetThePersonAnswer(platform::android::SimulatedDevice& device,
                                 platform::vendors::SimulatedIronSourceSdk* mediation);

 private:
  phone::ConsentScreen consent_;
  phone::FullScreenAd fullScreen_;
  phone::BannerArea banner_;
  phone::TapTargets* touched_ = nullptr;  // the screen the held touch went to
};

}  // namespace desktop
