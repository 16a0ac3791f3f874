// Asset bundle archives, downloaded into the cache and read a piece per frame.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/asset_bundle_archive.h"
#include "engine/resources/asset_load_error.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("shop-fuzz-bundle-" + std::to_string(::getpid()) + ".bndl");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    engine::AssetBundleArchive::Reader reader(file);
    // Small budgets, as the frames read it.
    while (!reader.Read(64)) (void)reader.progress();
    (void)reader.TakeAssets();
  } catch (const engine::AssetLoadError&) {
  }
  return 0;
}
