#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput (and nothing else of
// libFuzzer's), so the same source runs under libFuzzer (`./dev fuzz`) and in the replay of its
// corpus that `./dev test` runs. An input may make a parser throw its documented error; any
// other way out (a crash, a sanitizer report, an undocumented exception) is a finding.
namespace fuzz_support {

// Silences the engine console and the framework's logger, once: a fuzzer logs millions of
// refused inputs.
void Quiet();

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
