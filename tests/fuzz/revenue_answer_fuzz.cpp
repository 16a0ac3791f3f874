// The revenue server's answer to an impression upload: any text reads as one of its kinds.
#include <cstdlib>

#include "sdk/revenue/revenue_server_answer.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Vexta::RevenueServerAnswer;
  const RevenueServerAnswer answer = RevenueServerAnswer::Parse(fuzz_support::Text(data, size));
  if (answer.kind == RevenueServerAnswer::Kind::Ok && !answer.message.empty()) std::abort();
  return 0;
}
