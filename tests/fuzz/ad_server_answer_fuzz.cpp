// The cross-promotion ad server's queue answer ("api/queue"), read as the connector reads it and
// turned into each unit's waterfall entries.
#include "crosspromo/ad_server/queue_response.h"
#include "crosspromo/ad_server/yarv_config_node.h"
#include "crosspromo/ad_server/yarv_waterfall_source.h"
#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json.h"
#include "tests/fuzz/fuzz_support.h"

// Only malformed JSON is an accepted refusal. An exception of another type, whether from reading
// the answer or from building the entries, leaves the function and counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tessarin::CrossPromo::Yarv;
  fuzz_support::Quiet();
  try {
    const auto response = Tessarin::Serialization::Json::DeserializeFromString<QueueResponse>(fuzz_support::Text(data, size));
    // Refers into `response`, which therefore has to live until the last conversion.
    const QueueAdUnits& units = response.queueAdUnits;
    // Default-constructed, so banners are converted with the node's initial settings and the input
    // alone decides the outcome.
    const YarvConfigNode node;
    (void)YarvWaterfallSource::ToEntries(units.banners, node);
    (void)YarvWaterfallSource::ToEntries(units.embeddedSquares);
    (void)YarvWaterfallSource::ToEntries(units.interstitials);
    (void)YarvWaterfallSource::ToEntries(units.rewarded);
  } catch (const Tessarin::Serialization::Json::InvalidJsonFormatException&) {
  }
  return 0;
}
