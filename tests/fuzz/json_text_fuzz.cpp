// The framework's JSON parser and writer: every remote answer, patch and side file goes through
// them. What the parser accepts, the writer writes as valid JSON that parses again to the same
// text.
#include <cstdlib>

#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Tessarin::Serialization::Json;
  fuzz_support::Quiet();
  std::string written;
  try {
    written = GetJsonFromPropertyTree(GetPropertyTreeFromJson(fuzz_support::Text(data, size)));
  } catch (const InvalidJsonFormatException&) {
    return 0;
  }
  // The writer's text is the fixed point of a round trip.
  if (GetJsonFromPropertyTree(GetPropertyTreeFromJson(written)) != written) std::abort();
  return 0;
}
