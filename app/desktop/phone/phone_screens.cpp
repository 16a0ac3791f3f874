/*
 * Stacks the banner, the full-screen ad and the consent layer over the app, and sends each touch
 * to one of them. Paint goes from back to front, while Press and Find look from front to back, so
 * the two orders must change together. Press remembers in touched_ which screen took the touch,
 * and Release goes to that one, whatever has come up in between.
 */
#include "app/desktop/phone/phone_screens.h"

namespace desktop {

PhoneScreens::PhoneScreens(platform::android::SimulatedDevice& device,
                           platform::vendors::SimulatedIronSourceSdk* mediation)
    : consent_(device.consentPlatform()), fullScreen_(device.webViews(), mediation), banner_(device.webViews(), mediation) {}

void PhoneScreens::LetThePersonAnswer(platform::android::SimulatedDevice& device,
                                      platform::vendors::SimulatedIronSourceSdk* mediation) {
  // Each script is read, changed in one field and written back, so its other settings stay as they
  // were.
  auto consent = device.consentPlatform().script();
  consent.user.choice = platform::android::ConsentUser::Choice::Ignore;
  device.consentPlatform().SetScript(consent);
  auto pages = device.webViews().script();
  pages.user.closeAfter.reset();
  device.webViews().SetScript(pages);
  // The consent layer and the pages are already set by now, so a phone without a mediation network
  // still waits for the person.
  if (!mediation) return;
  for (const auto unit : {platform::vendors::IronSourceAdUnit::Interstitial, platform::vendors::IronSourceAdUnit::RewardedVideo}) {
    platform::vendors::IronSourceShow show = mediation->show(unit);
    show.untilUserCloses = true;
    mediation->SetShow(unit, show);
  }
}

void PhoneScreens::Paint(ScreenCanvas& canvas) {
  banner_.Paint(canvas);
  fullScreen_.Paint(canvas);
  consent_.Paint(canvas);
}

bool PhoneScreens::Press(glm::vec2 at) {
  if (consent_.up()) {
    // The screen in front takes the press even where it has no button, so nothing behind it
    // reacts.
    touched_ = &consent_.targets();
  } else if (fullScreen_.up()) {
    touched_ = &fullScreen_.targets();
  } else if (banner_.up() && phone::BannerArea::Area().Contains(at)) {
    touched_ = &banner_.targets();
  } else {
    // Forgets any earlier screen, so the release of a touch meant for the app reaches no button
    // here.
    touched_ = nullptr;
    return false;
  }
  touched_->Press(at);
  return true;
}

std::optional<engine::Rect> PhoneScreens::Find(const std::string& label) const {
  // The search ends at the screen in front: a label found only behind it gives none, as a person
  // could not tap it either.
  if (consent_.up()) return consent_.targets().Find(label);
  if (fullScreen_.up()) return fullScreen_.targets().Find(label);
  return banner_.targets().Find(label);
}

void PhoneScreens::Release(glm::vec2 at) {
  // touched_ is emptied before the button's action runs, and a release without a press taken here
  // does nothing.
  if (phone::TapTargets* touched = std::exchange(touched_, nullptr)) touched->Release(at);
}

}  // namespace desktop
