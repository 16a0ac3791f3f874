#pragma once

#include <string>

#include "framework/consent/consent_type.h"

namespace Vexta {

// Hands the user's consents to the ad networks that the mediation network does not reach
// itself: Moloco and the Facebook Audience Network. Main thread.
class SdkConsentHandler {
 public:
  static constexpr const char* AdsTemplateId = "1sjowD144";
  static constexpr const char* AudienceNetworkTemplateId = "qj6Myljg6ayW_u";
  static constexpr const char* AudienceNetworkSettingsClass = "com.facebook.ads.AdSettings";
  // The data-processing option that limits what the Audience Network may do with the data.
  static constexpr const char* RestrictiveDataProcessingOption = "LDU";
  static constexpr const char* BigoTemplateId = "WIP";

  // Moloco, then the Audience Network.
  static void SetConsent();
  // Whether the consent service holds Granted for the template; false without the service.
  static bool HasConsent(const std::string& templateId);
  // The consent service's status for the template; Unknown without the service.
  static Tessarin::Consent::ConsentStatus StatusOf(const std::string& templateId);

  // Moloco's privacy: user consent from the ads consent, do-not-sell its negation, age left unset.
  static void SetMolocoConsent();
  // A granted Audience Network consent lifts the data-processing limits; a denied one sets the
  // restrictive option; an undecided one sends nothing.
  static void SetFacebookAudienceNetworkConsent();
  // The Bigo Ads SDK's GDPR and CCPA consents from the "WIP" template. Nothing in this app calls
  // it; a JavaException says so when the Bigo SDK is not on the device.
  static void SetBigoAdsConsent();
};

}  // namespace Vexta
