// The consent platform's answer, as its Java side hands it over: a JSON text that becomes one
// legal consent per template, or a failed show.
#include <stdexcept>

#include "framework/consent/usercentrics_consent_result.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  try {
    const auto answer = Tessarin::Consent::UsercentricsConsentResult::Parse(fuzz_support::Text(data, size));
    for (const auto& consent : answer.consents) (void)consent.templateId.size();
  } catch (const std::runtime_error&) {
    // A refused answer ends the show as a failure.
  }
  return 0;
}
