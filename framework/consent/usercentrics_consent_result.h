#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Consent {

// One service template as the consent platform answers it.
struct UsercentricsConsent {
  std::string templateId;
  bool status = false;  // consent given

  template <class L>
  static void JsonFields(L& f) {
    f.Field("templateId", &UsercentricsConsent::templateId);
    f.Field("status", &UsercentricsConsent::status);
  }
};

// The consent platform's answer: {"consents":[{"templateId":"...","status":true}],
// "shouldCollectConsent":false}.
struct UsercentricsConsentResult {
  std::vector<UsercentricsConsent> consents;
  bool shouldCollectConsent = false;  // the platform judged that the user had to be asked

  template <class L>
  static void JsonFields(L& f) {
    f.Field("consents", &UsercentricsConsentResult::consents);
    f.Field("shouldCollectConsent", &UsercentricsConsentResult::shouldCollectConsent);
  }

  // Reads an answer text. One that is not JSON, not an object, or whose consents are not a
  // list of entries with a non-empty text "templateId" and a boolean "status" throws
  // InvalidJsonFormatException: a decision that cannot be read is never guessed.
  static UsercentricsConsentResult Parse(std::string_view json);
};

}  // namespace Tessarin::Consent
