/*
 * Reads the user's decisions from the consent service and passes them to the ad SDKs, some through
 * Java static calls. No decision is stored here: the status is looked up on each call, so a
 * changed consent reaches the networks only when the setters run again.
 */
#include "sdk/facade/sdk_consent_handler.h"

#include <vector>

#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "platform/android/bridge/java_bridge.h"
#include "sdk/facade/android_utils.h"
#include "platform/vendors/moloco/moloco_privacy.h"

namespace Vexta {

using Tessarin::Consent::ConsentStatus;

ConsentStatus SdkConsentHandler::StatusOf(const std::string& templateId) {
  const auto consent = Core::GetService<Tessarin::Consent::IConsentService>();
  return consent ? consent->GetConsentStatus(templateId) : ConsentStatus::Unknown;
}

bool SdkConsentHandler::HasConsent(const std::string& templateId) {
  // Denied and Unknown both read as false here; a caller that must tell them apart uses StatusOf.
  return StatusOf(templateId) == ConsentStatus::Granted;
}

void SdkConsentHandler::SetConsent() {
  SetMolocoConsent();
  SetFacebookAudienceNetworkConsent();
}

void SdkConsentHandler::SetMolocoConsent() {
  // An undecided user counts as one without consent, so do-not-sell is sent as true until the
  // status is Granted.
  const bool consent = HasConsent(AdsTemplateId);
  platform::vendors::MolocoPrivacy::Current().SetPrivacy(
      {.isUserConsent = consent, .isAgeRestrictedUser = std::nullopt, .isDoNotSell = !consent});
}

void SdkConsentHandler::SetFacebookAudienceNetworkConsent() {
  const ConsentStatus status = StatusOf(AudienceNetworkTemplateId);
  // Returning here leaves whatever an earlier call has set in place.
  if (status == ConsentStatus::Unknown) return;
  std::vector<std::string> options;
  // Granted sends the empty list.
  if (status == ConsentStatus::Denied) options.push_back(RestrictiveDataProcessingOption);
  platform::android::JavaClass(AudienceNetworkSettingsClass).CallStatic<void>("setDataProcessingOptions", options, 0, 0);
}

void SdkConsentHandler::SetBigoAdsConsent() {
  using platform::android::JavaClass;
  using platform::android::JavaObject;
  const bool consent = HasConsent(BigoTemplateId);
  JavaObject activity = AndroidUtils::CurrentActivity();
  const JavaClass options("sg.bigo.ads.ConsentOptions");
  const JavaClass bigo("sg.bigo.ads.BigoAdSdk");
  for (const char* kind : {"GDPR", "CCPA"}) {
    JavaObject option = options.GetStaticField<JavaObject>(kind);
    bigo.CallStatic<void>("setUserConsent", activity, option, consent);
    option.Dispose();
  }
  activity.Dispose();
}

}  // namespace Vexta
