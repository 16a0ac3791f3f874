// GZip streams: the shipped configuration's compressed copy and compressed web answers.
#include <cstdlib>

#include "framework/utility/errors.h"
#include "framework/utility/gzip.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kLimit = 1 << 20;
  try {
    const std::string out = Tessarin::Utility::GZip::Decompress({data, size}, kLimit);
    if (out.size() > kLimit) std::abort();
  } catch (const Tessarin::IOException&) {
  }
  return 0;
}
