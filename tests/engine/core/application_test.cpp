#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "tests/support/engine_fixture.h"

namespace {

// The desktop opener on a PATH that holds only a stand-in `xdg-open` which writes the URL it was
// given to a file and ends.
class SystemOpenerTest : public testing_support::EngineTest {
 protected:
  SystemOpenerTest() {
    bin = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    opened = bin / "opened.txt";
    std::ofstream script(bin / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    script.close();
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath = path ? path : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    engine::Application::EnableSystemUrlOpener(true);
  }
  ~SystemOpenerTest() override {
    engine::Application::EnableSystemUrlOpener(false);
    ::setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(bin);
  }

  // Whether this process has a child, running or ended and not yet waited for (looked at, not
  // reaped).
  static bool ChildrenLeft() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
  }

  std::filesystem::path bin;
  std::filesystem::path opened;
  std::string savedPath;
};

TEST_F(SystemOpenerTest, AWebLinkIsHandedToTheOpenerAsOneArgumentAndTheEndedOpenerIsReaped) {
  const std::string url = "https://example.com/a b;$(touch x)";
  engine::Application::OpenURL(url);

  // Until the opener has written the file and been waited for, or five seconds.
  std::string written;
  bool childrenLeft = true;
  for (int i = 0; i < 500 && (written.empty() || childrenLeft); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(opened);
    written.assign(std::istreambuf_iterator<char>(file), {});
    childrenLeft = ChildrenLeft();
  }
  EXPECT_EQ(written, url);
  EXPECT_FALSE(childrenLeft);
}

}  // namespace
