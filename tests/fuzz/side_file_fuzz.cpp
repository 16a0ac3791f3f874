// The asset cache's side files, read at every start and every cache hit: a file on the disk
// that a crash, a full disk or a hand may have changed. An unreadable one is refused with its
// reason, never used.
#include <cstdlib>

#include "framework/assets/asset_metadata.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Tessarin::Assets::AssetMetadata;
  fuzz_support::Quiet();
  std::string problem;
  const auto metadata = AssetMetadata::FromJson(fuzz_support::Text(data, size), &problem);
  if (!metadata) return 0;
  // What is accepted names only a known extension, so it can never point elsewhere.
  if (!metadata->fileExtension.empty() && !AssetMetadata::IsKnownExtension(metadata->fileExtension)) std::abort();
  // Written again, it reads the same (the Content-Type text may change: malformed UTF-8 is
  // written as U+FFFD).
  const auto again = AssetMetadata::FromJson(metadata->ToJson());
  if (!again || again->fileVersion != metadata->fileVersion || again->fileExtension != metadata->fileExtension) {
    std::abort();
  }
  return 0;
}
