#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "framework/utility/step_points.h"
#include "tests/framework/assets/assets_fixture.h"
#include "tests/support/child_test_process.h"

namespace {

using namespace assets_testing;
using Tessarin::Utility::StepPoints;

// The child's orders, given through its environment.
constexpr const char* kKillAt = "SHOP_KILL_AT";
constexpr const char* kDataFolder = "SHOP_KILL_DATA";
constexpr const char* kContentFolder = "SHOP_KILL_CONTENT";
constexpr const char* kUrl = "SHOP_KILL_URL";
// The download has begun and then stalls: the child is killed from outside, mid-body.
constexpr const char* kMidBody = "mid-body";

const std::string kBody = std::string(20000, 'p');

std::string& KillPoint() {
  static std::string point;
  return point;
}

// A download, as the asset service runs it, in a process of its own that dies by SIGKILL at one
// step. The next start on the same data folder must leave only complete, vouched-for files.
class DownloadKillTest : public AssetsTest {
 protected:
  // Runs this test program again as the child and waits for its end; its wait status.
  int RunChild(const std::string& point, const std::string& url) {
    const pid_t child = testing_support::StartChildTest(
        "DownloadKillTest.DISABLED_ChildDownloadsUntilKilled",
        {std::string(kKillAt) + "=" + point, std::string(kDataFolder) + "=" + dataDir.path().string(),
         std::string(kContentFolder) + "=" + content.path().string(), std::string(kUrl) + "=" + url});
    if (child > 0 && point == kMidBody) {
      // Killed once part of the body is on the disk.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!PartFileHasBytes() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ::kill(child, SIGKILL);
    }
    return testing_support::WaitForChild(child);
  }

  bool PartFileHasBytes() const {
    std::error_code error;
    for (fs::recursive_directory_iterator it(dataDir.path() / "Temp", error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".part" && fs::file_size(it->path(), error) > 0) return true;
    }
    return false;
  }
};

TEST_F(DownloadKillTest, AKillAtAnyStepOfADownloadLeavesOnlyCompleteFilesAfterTheNextStart) {
  server.Respond("/file.png", 200, kBody, "image/png");
  server.Stall("/stalled.png", std::string(5000, 'p'), kBody.size());
  Ship("[]");
  struct Case {
    const char* point;
    bool cached;
  };
  const Case cases[] = {
      {kMidBody, false},
      {"FileDownloadRequest.DataFlushed", false},
      {"FileDownloadRequest.DataRenamed", false},
      {"AssetFileDownloadRequest.DataPlaced", false},
      {"FileUtility.TemporaryWritten", false},
      {"AssetFileDownloadRequest.SideFileWritten", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    if (Core::IsInitialized()) Core::Deinitialize();
    Core::Reset();
    Tessarin::Config::ConfigTools::ResetConfigCache();
    fs::remove_all(dataDir.path() / "Temp");
    const std::string url = server.url(c.point == std::string(kMidBody) ? "/stalled.png" : "/file.png");

    const int status = RunChild(c.point, url);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its step";

    const auto assets = Start();
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->IsTemporaryResourceUpToDate(url, 1), c.cached);
    const auto path = assets->GetCachedTemporaryResourcePath(url);
    ASSERT_EQ(path.has_value(), c.cached);
    if (c.cached) {
      std::ifstream in(*path, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), kBody);
      EXPECT_EQ(CacheEntries().size(), 3u) << "the folder, the data file and its side file";
    } else {
      EXPECT_EQ(CacheEntries(), (Strings{"Temp"}));
    }
  }
}

// Not a test of its own: the child process of the test above.
TEST_F(DownloadKillTest, DISABLED_ChildDownloadsUntilKilled) {
  const char* point = std::getenv(kKillAt);
  if (!point) GTEST_SKIP() << "runs only as the child of a kill test";
  KillPoint() = point;
  engine::Application::SetPersistentDataPath(std::getenv(kDataFolder));
  const fs::path contentFolder = std::getenv(kContentFolder);
  engine::Application::SetContentPath(contentFolder);
  std::ifstream config(contentFolder / "Core" / "config.json", std::ios::binary);
  Tessarin::Config::ConfigTools::OverrideConfigHash(
      Tessarin::Utility::CryptographyUtility::MD5(std::string(std::istreambuf_iterator<char>(config), {})));
  StepPoints::SetHandler([](std::string_view reached) {
    if (reached == KillPoint()) ::raise(SIGKILL);
  });
  const auto assets = Start();
  ASSERT_TRUE(assets);
  bool ended = false;
  assets->DownloadTemporaryResource(
      std::getenv(kUrl), 1, {}, [&](const auto&) { ended = true; }, [&](const auto&) { ended = true; });
  RunUntil([&] { return ended; });
  StepPoints::SetHandler(nullptr);
}

}  // namespace
