/*
 * Drives bundle loads through the running asset service: from the cache, from memory and from a
 * loopback server. The configuration is shipped before the core starts; a test then puts archives
 * in the cache or on the server and steps frames, because a bundle read from disk is ready only in
 * a later frame. The name stored inside an archive matters throughout, as a bundle of that name
 * can be loaded only once at a time.
 */
#include <gtest/gtest.h>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_bundle_archive.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/assets_service.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using namespace assets_testing;
using namespace Tessarin::Assets;
using Codes = AssetsRequestStatusCode;

// "levels" states as resourceName the name inside its archive, so a loaded bundle can be found
// before its file is opened. "levels copy" states none, so its request goes on to the archive and
// meets the loaded bundle there.
constexpr const char* kResources = R"([
  {"identifier": "levels", "defaultVariant": {"serverRelativePath": "levels.bundle", "resourceName": "levels"}},
  {"identifier": "levels copy", "defaultVariant": {"serverRelativePath": "copy.bundle"}}
])";

// Gives the bytes of an archive, to be used as a cached file or as a server reply. The name is the
// bundle's inner one and does not depend on the file it is later stored in.
std::string Archive(const std::string& name) {
  testing_support::TempDir dir;
  engine::AssetBundleArchive::Write(dir.path() / "a", name, {{"level_1.json", {'{', '}'}}, {"readme", {'h', 'i'}}});
  std::ifstream in(dir.path() / "a", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Finishes {
  int count = 0;
  IAssetsService::BundleCallback callback() {
    // The callback keeps a pointer to this object, so the object must outlive the request's
    // events.
    return [this](IBundleRequest&) { ++count; };
  }
};

class BundleRequestsTest : public AssetsTest {
 protected:
  BundleRequestsTest() { Ship(kResources); }
};

TEST_F(BundleRequestsTest, ACachedBundleLoadsInALaterFrameAndThenFromMemory) {
  WriteCached("AssetBundles/levels", "", 1, Archive("levels"));
  const auto assets = Start();
  Finishes finishes;
  const auto request = assets->LoadBundle("levels", finishes.callback());
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->State(), AssetRequestState::Loading);
  // Only a download can be cancelled. This load reads the cache, so the call leaves a warning and
  // the request still succeeds in the next frame.
  request->CancelDownload();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Cannot cancel request which is currently not downloading file."), 1);

  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsSuccessful()) << request->Error();
  EXPECT_EQ(finishes.count, 1);
  ASSERT_TRUE(request->Bundle());
  EXPECT_EQ(request->Bundle()->name(), "levels");
  EXPECT_EQ(request->Bundle()->LoadText("readme"), "hi");

  // Loaded already: the variant's bundle name finds it at once.
  const auto fromMemory = assets->LoadBundle("levels");
  EXPECT_TRUE(fromMemory->IsDone());
  EXPECT_EQ(fromMemory->Bundle(), request->Bundle());
  EXPECT_TRUE(log.Contains("Loading asset bundle \"levels\" from memory..."));

  // Another archive of the same bundle cannot be loaded beside it.
  WriteCached("AssetBundles/levels copy", "", 1, Archive("levels"));
  const auto copy = assets->LoadBundle("levels copy");
  ASSERT_TRUE(RunUntil([&] { return copy->IsDone(); }));
  EXPECT_FALSE(copy->IsSuccessful());
  EXPECT_EQ(copy->StatusCode(), Codes::ResourceLoadFailed);
  EXPECT_EQ(copy->Error(), "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");
}

TEST_F(BundleRequestsTest, ABundleIsDownloadedThenLoaded) {
  server.Respond("/levels.bundle", 200, Archive("levels"), "application/octet-stream");
  server.Respond("/remote.bundle", 200, Archive("remote"), "application/octet-stream");
  const auto assets = Start();
  std::vector<float> progress;
  const auto configured = assets->LoadBundle("levels", IAssetsService::BundleCallback{}, [&](IBundleRequest& r) { progress.push_back(r.Progress()); });
  // A temporary bundle needs no entry in the configuration; the caller gives its URL and version
  // directly.
  const auto temporary = assets->LoadTemporaryBundle(server.url("/remote.bundle"), 1);
  ASSERT_TRUE(RunUntil([&] { return configured->IsDone() && temporary->IsDone(); }));
  for (const auto& request : {configured, temporary}) {
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_TRUE(request->Bundle());
  }
  EXPECT_EQ(temporary->Bundle()->name(), "remote");
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(Exists("AssetBundles/levels"));
}

TEST_F(BundleRequestsTest, StoppingTheCoreEndsARunningBundleLoadAsFailed) {
  WriteCached("AssetBundles/levels", "", 1, Archive("levels"));
  const auto assets = Start();
  Finishes finishes;
  const auto request = assets->LoadBundle("levels", finishes.callback());
  // The load is still waiting for a frame here, so stopping the core has to finish the request
  // itself.
  Core::Deinitialize();
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->IsSuccessful());
  EXPECT_EQ(request->StatusCode(), Codes::ClientClosedRequest);
  EXPECT_FALSE(request->Bundle());
  EXPECT_EQ(finishes.count, 1);
  // Gives a late completion the frames in which it could raise Finished a second time.
  Step(3);
  EXPECT_EQ(finishes.count, 1);
  // A bundle left in memory would make a later load of the same archive fail, as the first test
  // shows.
  EXPECT_FALSE(engine::AssetBundle::FindLoaded("levels"));
}

}  // namespace
