// Remote patches of the framework configuration, applied to the shipped configuration as the
// remote-configuration handler applies them. Without a build hash nothing is stored, so the
// fuzzer never writes to the disk; every patch first puts back the keys of the one before.
#include <filesystem>

#include "engine/core/application.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/json/json.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Tessarin::Config::ConfigTools;
  fuzz_support::Quiet();
  static const bool ready = [] {
    const auto folder = std::filesystem::temp_directory_path() / "shop-fuzz-config-patch";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    ConfigTools::OverrideConfigHash(std::nullopt);
    return ConfigTools::LoadConfig() != nullptr;
  }();
  (void)ready;
  ConfigTools::ApplyPatch(fuzz_support::Text(data, size), true);
  // The live tree stays writable as JSON whatever the patch did to it.
  (void)Tessarin::Serialization::Json::GetJsonFromPropertyTree(*ConfigTools::LoadConfig());
  return 0;
}
