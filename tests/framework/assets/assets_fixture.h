#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_metadata.h"
#include "framework/assets/i_assets_service.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/thread_utility.h"
#include "tests/engine/rendering/test_images.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/frame_waits.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace assets_testing {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A file's access time, read and set by the test itself.
inline std::chrono::system_clock::time_point AccessTime(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(status.st_atim.tv_sec) + std::chrono::nanoseconds(status.st_atim.tv_nsec)));
}
inline void SetAccessTime(const fs::path& file, std::chrono::system_clock::time_point when) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch());
  const timespec times[2] = {{static_cast<time_t>(seconds.count()), 0}, {0, UTIME_OMIT}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// The asset service in a running core over the default registry. The shipped configuration
// holds the test's "CoreAssets" node, whose server is a loopback server; shipped copies live in
// a content folder of the test's own.
class AssetsTest : public framework_testing::FrameworkTest {
 protected:
  AssetsTest() {
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    Core::Reset();
  }
  ~AssetsTest() override {
    if (Core::IsInitialized()) Core::Deinitialize();
    Core::Reset();
    Tessarin::Utility::ThreadUtility::Reset();
  }

  // Ships {"CoreAssets": {"serverConfig": {"url": <server>}, "resources": <resources>, <extra>}}.
  void Ship(const std::string& resources, const std::string& extraFields = {}) {
    const std::string json = R"({"CoreAssets": {"serverConfig": {"url": ")" + server.url("/") + R"("}, "resources": )" +
                             resources + (extraFields.empty() ? "" : ", " + extraFields) + "}}";
    fs::create_directories(content.path() / "Core");
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << json;
    engine::Application::SetContentPath(content.path());
    Tessarin::Config::ConfigTools::OverrideConfigHash(Tessarin::Utility::CryptographyUtility::MD5(json));
  }

  std::shared_ptr<Tessarin::Assets::IAssetsService> Start() {
    EXPECT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
    return Core::Assets();
  }

  // A new process on the same data folder.
  std::shared_ptr<Tessarin::Assets::IAssetsService> Restart() {
    Core::Deinitialize();
    Core::Reset();
    Tessarin::Config::ConfigTools::ResetConfigCache();
    return Start();
  }

  // Steps frames, with a short pause before each for the HTTP worker, until the condition holds.
  bool RunUntil(const std::function<bool()>& condition) {
    return testing_support::StepUntilOtherThreadsAnswer(driver, condition);
  }

  void WriteData(const std::string& relative, const std::string& bytes) {
    const fs::path path = dataDir.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A cached file and its side file.
  void WriteCached(const std::string& base, const std::string& extension, std::uint32_t version,
                   const std::string& bytes, const std::string& mimeType = {}) {
    WriteData(base + extension, bytes);
    WriteData(base + ".meta", Tessarin::Assets::AssetMetadata{version, mimeType, extension}.ToJson());
  }
  void WriteShipped(const std::string& relative, const std::string& bytes) {
    const fs::path path = content.path() / "StreamingAssets" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadData(const std::string& relative) const {
    std::ifstream in(dataDir.path() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& relative) const { return fs::exists(dataDir.path() / relative); }
  // Every file and folder of the cache, relative to the persistent folder, sorted.
  Strings CacheEntries() const {
    Strings entries;
    for (const char* folder : {"AssetBundles", "Temp"}) {
      if (!fs::exists(dataDir.path() / folder)) continue;
      entries.push_back(folder);
      for (const auto& entry : fs::recursive_directory_iterator(dataDir.path() / folder)) {
        entries.push_back(entry.path().lexically_relative(dataDir.path()).generic_string());
      }
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  void SetLastAccess(const std::string& relative, std::chrono::system_clock::time_point when) {
    SetAccessTime(dataDir.path() / relative, when);
  }
  std::chrono::system_clock::time_point LastAccess(const std::string& relative) const {
    return AccessTime(dataDir.path() / relative);
  }

  // A red image of the given size.
  static std::string Png(int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {255, 0, 0, 255});
    return testing_support::EncodePng(width, height, 4, pixels);
  }

  testing_support::LoopbackServer server;
  testing_support::TempDir content;
};

}  // namespace assets_testing
