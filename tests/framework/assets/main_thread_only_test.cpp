/*
 * Makes calls on a started asset service from a second thread and expects each to throw with the
 * same text, send nothing to the server and leave the default variants empty. A last call on the
 * test's own thread shows that the thread was the cause, not the set-up.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/assets/assets_service.h"
#include "framework/utility/errors.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using namespace assets_testing;
using Tessarin::Assets::AssetsService;
using Tessarin::Assets::IAssetsService;

class MainThreadOnlyTest : public AssetsTest {};

TEST_F(MainThreadOnlyTest, EveryKindOfCallFromAnotherThreadFailsLoudlyAndTouchesNothing) {
  Ship(R"([{"identifier": "icon", "defaultVariant": {"serverRelativePath": "icon.png"}}])");
  server.Respond("/icon.png", 200, Png(2, 2), "image/png");
  const auto assets = Start();
  ASSERT_TRUE(assets);
  const std::string url = server.url("/icon.png");
  struct Case {
    const char* what;
    std::function<void(IAssetsService&)> call;
  };
  const Case cases[] = {
      {"a configured texture", [](IAssetsService& a) { a.LoadTexture("icon"); }},
      {"a configured download", [](IAssetsService& a) { a.DownloadResource("icon"); }},
      {"an up-to-date check", [](IAssetsService& a) { a.IsResourceUpToDate("icon"); }},
      {"a temporary texture", [&](IAssetsService& a) { a.LoadTemporaryTexture(url, 1); }},
      {"a temporary bundle", [&](IAssetsService& a) { a.LoadTemporaryBundle(url, 1); }},
      {"a temporary download", [&](IAssetsService& a) { a.DownloadTemporaryResource(url, 1, {}, {}, {}); }},
      {"a temporary look-up", [&](IAssetsService& a) { a.GetCachedTemporaryResourcePath(url); }},
      {"a temporary deletion", [&](IAssetsService& a) { a.DeleteTemporaryResource(url); }},
      {"the default variants", [](IAssetsService& a) { a.AddDefaultVariant("hd"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string thrown;
    // Joined at once, so `thrown` is read only after its writer has ended. The exception is caught
    // inside the thread because one that leaves a thread function ends the program.
    std::thread([&] {
      try {
        c.call(*assets);
      } catch (const Tessarin::InvalidOperationException& error) {
        thrown = error.what();
      }
    }).join();
    EXPECT_EQ(thrown, AssetsService::OffMainThreadError);
  }
  // Work that a refused call had queued would get its chance to run here; without it the zero
  // count below would prove little.
  Step(3);
  EXPECT_EQ(server.RequestCount("/icon.png"), 0);
  EXPECT_TRUE(assets->GetDefaultVariants().empty());
  // The same calls on the main thread go through.
  EXPECT_NO_THROW(assets->IsResourceUpToDate("icon"));
}

}  // namespace
