/*
 * Follows configured textures and files through the service in a running core: choosing the
 * variant, taking it from a shipped copy, the cache or the server, and ending in success, failure,
 * cancellation or shutdown. A test prepares files or server replies, starts the core, makes its
 * call and steps frames while a download runs. Copies already on disk finish within the call, so
 * those tests check the request without stepping. The cache tree and its side files are compared
 * at the end, since they are what the next run starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/rendering/texture2d.h"
#include "framework/assets/asset_request.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/assets_service.h"
#include "framework/assets/assets_config_node.h"
#include "framework/core/i_frame_host_service.h"
#include "framework/utility/errors.h"
#include "framework/utility/reflection_utility.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using namespace assets_testing;
using namespace Tessarin::Assets;
using Codes = AssetsRequestStatusCode;

// "icon" has its default variant only; "art" has two variants.
constexpr const char* kResources = R"([
  {"identifier": "icon", "defaultVariant": {"serverRelativePath": "/files/icon.png", "requiredVersion": 2}},
  {"identifier": "art", "variants": [
    {"identifier": "sd", "serverRelativePath": "art/sd.png", "streamingAssetsPath": "Art/sd.png",
     "versionInStreamingAssets": 2},
    {"identifier": "hd", "serverRelativePath": "art/hd.png"}]}
])";

// Counts a request's Finished events.
struct Finishes {
  int count = 0;
  IAssetsService::TextureCallback callback() {
    // Holds a pointer to this object, which therefore has to live until the request has raised its
    // last event.
    return [this](ITextureRequest&) { ++count; };
  }
};

// Turns the exception into its message, so one comparison checks both that the call throws and
// what it says. A call that returns gives "no error"; an exception of another type passes through
// and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Tessarin::ArgumentException& error) {
    return error.what();
  }
  return "no error";
}

class ConfiguredResourcesTest : public AssetsTest {
 protected:
  ConfiguredResourcesTest() { Ship(kResources); }
};

TEST_F(ConfiguredResourcesTest, TheCurrentVariantAndTheCallersMistakes) {
  const auto assets = Start();
  ASSERT_TRUE(assets);
  EXPECT_EQ(ErrorOf([&] { assets->LoadTexture("art"); }),
            "Resource with identifier \"art\" contains at least one variant. None from default variants were found. "
            "Use GetVariant with variantName instead.");
  EXPECT_EQ(ErrorOf([&] { assets->LoadTexture("nothing"); }), "Could not find resource named \"nothing\" in Assets config.");
  EXPECT_EQ(ErrorOf([&] { assets->LoadTexture("art", "4k"); }),
            "Variant with identifier \"4k\" does not exist in \"art\" resource.");

  // Keeps the download running while the states below are checked.
  server.Stall("/art/hd.png");
  // "art" has no variant "4k". Default variants are tried in the order they were added and one the
  // resource lacks is passed over, so "hd" is chosen.
  assets->AddDefaultVariant("4k");
  assets->AddDefaultVariant("hd");
  EXPECT_EQ(assets->GetDefaultVariants(), (Strings{"4k", "hd"}));
  const auto request = assets->LoadTexture("art");
  EXPECT_EQ(request->State(), AssetRequestState::Downloading);
  // Asked without a variant, the service resolves it through the default variants, as LoadTexture
  // does, and arrives at "hd".
  EXPECT_TRUE(assets->IsDownloadingResource("art"));
  EXPECT_TRUE(assets->IsDownloadingResource("art", "hd"));
  EXPECT_FALSE(assets->IsDownloadingResource("art", "sd"));
  EXPECT_EQ(assets->GetCurrentDownloadRequest("art"), request);
  EXPECT_TRUE(server.WaitForRequests("/art/hd.png", 1));
}

TEST_F(ConfiguredResourcesTest, TheServiceIsFoundByItsFormerNamesAndNeedsTheFrameHost) {
  const auto assets = Start();
  // The former type and the interface must lead to the same instance, or older callers would work
  // on a second service with downloads of its own.
  EXPECT_EQ(Core::GetService<AssetsModule>(), Core::GetService<IAssetsService>());
  EXPECT_EQ(std::static_pointer_cast<IAssetsService>(Core::GetService<AssetsModule>()), assets);
  const auto registry = Tessarin::Utility::ReflectionUtility::registry();
  const Tessarin::TypeInfo* service = registry->Find("Tessarin.Assets.AssetsService");
  ASSERT_TRUE(service);
  ASSERT_TRUE(service->service().requiredServices);
  EXPECT_EQ(*service->service().requiredServices, Strings{"Tessarin.Engine.IFrameHostService"});
  EXPECT_TRUE(registry->Find<AssetsConfigNode>()->IsAssignableFrom(*registry->Find("Tessarin.Assets.AssetsConfig")));
  EXPECT_TRUE(registry->Find("Tessarin.Assets.AssetsModule")->isObsolete());
  const auto node = std::dynamic_pointer_cast<AssetsService>(assets)->config();
  // The shipped configuration sets no timeout, so this is the default.
  EXPECT_EQ(node->timeout, 60000);
  EXPECT_EQ(node->resources.size(), 2u);
  // Lists keep the order of the JSON: index 1 is "art", and its variant 0 is "sd".
  EXPECT_EQ(node->resources[1].variants[0].versionInStreamingAssets, 2u);
}

TEST_F(ConfiguredResourcesTest, AServerIsNeededForADownload) {
  // Replaces the file shipped by the constructor and its hash, so it has to come before Start. The
  // extra field stands behind the "serverConfig" that Ship writes itself, which puts the key into
  // the object twice; the expected error shows that the loopback server is not the one used.
  Ship(R"([{"identifier": "icon", "defaultVariant": {"serverRelativePath": "icon.png",
             "customServerConfig": {"url": ""}}}])",
       R"("serverConfig": {"url": "///"})");
  const auto assets = Start();
  EXPECT_EQ(ErrorOf([&] { assets->LoadTexture("icon"); }), "Server url cannot be empty.");
}

// "sd" is shipped as version 2 and states no requiredVersion, so the copy counts as newer than
// needed. It is used all the same, with a warning, and the server is never asked.
TEST_F(ConfiguredResourcesTest, AShippedCopyOfAHigherVersionIsLoadedWithinTheCall) {
  WriteShipped("Art/sd.png", Png(4, 4));
  const auto assets = Start();
  Finishes finishes;
  const auto request = assets->LoadTexture("art", "sd", finishes.callback());

  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsSuccessful()) << request->Error();
  EXPECT_EQ(finishes.count, 1);
  ASSERT_TRUE(request->LoadedTexture());
  EXPECT_EQ(request->LoadedTexture()->width(), 4);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Resource \"art\" variant \"sd\" version in streaming assets is higher"), 1);
  EXPECT_TRUE(log.Contains("Loading resource \"art\" variant \"sd\" from streaming assets..."));
  EXPECT_TRUE(assets->IsResourceUpToDate("art", "sd"));
  // "hd" has neither a shipped copy nor a cached file.
  EXPECT_FALSE(assets->IsResourceUpToDate("art", "hd"));
  EXPECT_EQ(server.RequestCount("/art/sd.png"), 0);
}

TEST_F(ConfiguredResourcesTest, ADownloadedResourceIsFoundAgainUnderItsExtension) {
  server.Respond("/files/icon.png", 200, Png(3, 2), "image/png");
  auto assets = Start();
  Finishes finishes;
  std::vector<float> progress;
  const auto request = assets->LoadTexture("icon", finishes.callback(),
                                           [&](ITextureRequest& updated) { progress.push_back(updated.Progress()); });
  // The state is already set when the call returns, before a frame has run.
  EXPECT_EQ(request->State(), AssetRequestState::Downloading);
  ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));

  EXPECT_TRUE(request->IsSuccessful()) << request->Error();
  EXPECT_EQ(request->StatusCode(), Codes::Success);
  EXPECT_EQ(finishes.count, 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(request->LoadedTexture()->height(), 2);
  // The name in the cache comes from the identifier and the extension from the content type, so
  // the server's "files" folder does not appear. The listing covers Temp too, which shows that
  // nothing was left there.
  EXPECT_EQ(CacheEntries(), (Strings{"AssetBundles", "AssetBundles/icon.meta", "AssetBundles/icon.png"}));
  // Version 2 is the requiredVersion of the configuration, as the server's reply carries no
  // version.
  EXPECT_EQ(ReadData("AssetBundles/icon.meta"), R"({"fileVersion":2,"mimeType":"image/png","fileExtension":".png"})");
  EXPECT_EQ(assets->GetCachedResourcePath("icon"), (dataDir.path() / "AssetBundles/icon.png").string());
  EXPECT_TRUE(assets->IsResourceUpToDate("icon"));
  EXPECT_FALSE(assets->IsDownloadingResource("icon"));

  // A new run keeps the file and loads it from the cache, within the call.
  assets = Restart();
  // Moved back by 30 days, so that the comparison with the clock below proves that the load itself
  // renewed the access time.
  SetLastAccess("AssetBundles/icon.png", clock->UtcNow() - std::chrono::hours(24 * 30));
  const auto again = assets->LoadTexture("icon");
  EXPECT_TRUE(again->IsDone());
  EXPECT_TRUE(again->IsSuccessful()) << again->Error();
  // Still the one request of the first run, so the second load did not reach the server.
  EXPECT_EQ(server.RequestCount("/files/icon.png"), 1);
  EXPECT_EQ(LastAccess("AssetBundles/icon.png"), clock->UtcNow());
  EXPECT_TRUE(log.Contains("Loading resource \"icon\" from local cache..."));
}

TEST_F(ConfiguredResourcesTest, AnOutdatedFileIsReplacedWithoutDoublingItsExtension) {
  // Version 1 is below the required 2, so the file is known but outdated.
  WriteCached("AssetBundles/icon", ".gif", 1, "old gif", "image/gif");
  server.Respond("/files/icon.png", 200, Png(2, 2), "image/png");
  const auto assets = Start();
  EXPECT_FALSE(assets->IsResourceUpToDate("icon"));
  const auto request = assets->LoadTexture("icon");
  ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
  EXPECT_TRUE(request->IsSuccessful()) << request->Error();
  // The old .gif has to be gone, and the new extension must replace the old one; a name such as
  // icon.gif.png would be neither.
  EXPECT_EQ(CacheEntries(), (Strings{"AssetBundles", "AssetBundles/icon.meta", "AssetBundles/icon.png"}));
  EXPECT_EQ(AssetCache::Read("AssetBundles/icon").metadata.fileVersion, 2u);

  // Replaced once more by a download without a known type, the file loses its extension.
  AssetCache::WriteSideFile("AssetBundles/icon", {1, "image/png", ".png"});
  // With its parameter the type matches no known one, so the file is stored as plain "icon", while
  // the side file still keeps the type as it was sent.
  server.Respond("/files/icon.png", 200, Png(2, 2), "image/png; charset=binary");
  const auto plain = assets->LoadTexture("icon");
  ASSERT_TRUE(RunUntil([&] { return plain->IsDone(); }));
  EXPECT_TRUE(plain->IsSuccessful()) << plain->Error();
  EXPECT_EQ(CacheEntries(), (Strings{"AssetBundles", "AssetBundles/icon", "AssetBundles/icon.meta"}));
  EXPECT_EQ(ReadData("AssetBundles/icon.meta"),
            R"({"fileVersion":2,"mimeType":"image/png; charset=binary","fileExtension":""})");
}

TEST_F(ConfiguredResourcesTest, AFailedDownloadLeavesNothingBehind) {
  server.Respond("/files/icon.png", 404, "not here", "text/html");
  server.Respond("/art/hd.png", 503, "busy", "text/html");
  const auto assets = Start();
  // The status 404 is reported as BadWebRequest and 503 as ServerError.
  const std::pair<std::string, int> cases[] = {{"", Codes::BadWebRequest}, {"hd", Codes::ServerError}};
  for (const auto& [variant, code] : cases) {
    SCOPED_TRACE(variant);
    Finishes finishes;
    const auto request = variant.empty() ? assets->LoadTexture("icon", finishes.callback())
                                         : assets->LoadTexture("art", variant, finishes.callback());
    ASSERT_TRUE(RunUntil([&] { return request->IsDone(); }));
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), code);
    EXPECT_NE(request->Error().find("HTTP status"), std::string::npos) << request->Error();
    EXPECT_EQ(finishes.count, 1);
    // The folders themselves are listed as well, so an empty list means that not even AssetBundles
    // or Temp was left behind.
    EXPECT_EQ(CacheEntries(), Strings{});
  }
}

// The second request does not join the running one. It fails within the call and raises its own
// Finished event, while the first goes on and remains the current download.
TEST_F(ConfiguredResourcesTest, ASecondLoadWhileTheVariantDownloadsFailsAtOnce) {
  server.Stall("/files/icon.png");
  const auto assets = Start();
  const auto first = assets->LoadTexture("icon");
  Finishes finishes;
  const auto second = assets->LoadTexture("icon", finishes.callback());
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(second->StatusCode(), Codes::AlreadyDownloading);
  EXPECT_EQ(second->Error(), AssetsService::AlreadyDownloadingError);
  EXPECT_EQ(finishes.count, 1);
  EXPECT_FALSE(first->IsDone());
  EXPECT_EQ(assets->GetCurrentDownloadRequest("icon"), first);
}

TEST_F(ConfiguredResourcesTest, CancellingADownloadEndsTheRequestAndLeavesNothing) {
  server.Stall("/files/icon.png", "\x89PNG", 4096);
  const auto assets = Start();
  // Nothing is running yet, so cancelling only leaves a warning and does not throw.
  assets->CancelDownload("icon");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "There is no asset download request being active for the resource: icon."), 1);
  assets->CancelDownload("art", "hd");
  EXPECT_TRUE(log.Contains("There is no asset download request being active for the resource: art with variant hd."));

  Finishes finishes;
  const auto request = assets->LoadTexture("icon", finishes.callback());
  // Waits until the server has the request, so that the cancellation meets a running transfer and
  // not one still to be sent.
  ASSERT_TRUE(server.WaitForRequests("/files/icon.png", 1));
  assets->CancelDownload("icon");
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->IsSuccessful());
  EXPECT_EQ(request->StatusCode(), Codes::ClientClosedRequest);
  EXPECT_EQ(request->Error(), "Client closed the request.");
  // A cancelled request is done, yet its state returns to Idle.
  EXPECT_EQ(request->State(), AssetRequestState::Idle);
  EXPECT_EQ(finishes.count, 1);

  // The request ends within CancelDownload, but the service may list the download until its
  // transfer has stopped. The count is checked again afterwards, because that later end must not
  // raise Finished a second time.
  ASSERT_TRUE(RunUntil([&] { return !assets->IsDownloadingResource("icon"); }));
  EXPECT_EQ(finishes.count, 1);
  EXPECT_EQ(CacheEntries(), Strings{});
}

// DownloadResource returns no request. The outcome arrives through the callbacks as a file
// request, and exactly one of success and failure is called for each download here.
TEST_F(ConfiguredResourcesTest, DownloadingWithoutLoadingReportsThroughFileRequests) {
  server.Respond("/files/icon.png", 200, Png(1, 1), "image/png");
  const auto assets = Start();
  std::vector<float> progress;
  std::vector<std::shared_ptr<IAssetFileDownloadRequest>> succeeded, failed;
  auto onProgress = [&](float value) { progress.push_back(value); };
  auto onSuccess = [&](const std::shared_ptr<IAssetFileDownloadRequest>& file) { succeeded.push_back(file); };
  auto onFailure = [&](const std::shared_ptr<IAssetFileDownloadRequest>& file) { failed.push_back(file); };

  assets->DownloadResource("icon", onProgress, onSuccess, onFailure);
  ASSERT_TRUE(assets->GetCurrentDownloadRequest("icon"));
  ASSERT_TRUE(RunUntil([&] { return !succeeded.empty() || !failed.empty(); }));
  ASSERT_EQ(succeeded.size(), 1u);
  // Refers to the request itself and not to the vector's element, so it stays valid when a second
  // success makes the vector grow.
  const auto& file = *succeeded[0];
  EXPECT_TRUE(file.IsDone());
  EXPECT_EQ(file.StatusCode(), Codes::Success);
  // The location is relative to the data folder and the destination is the full path. Both already
  // carry the extension, which is known only once the content type has arrived.
  EXPECT_EQ(file.DownloadedFileLocation(), "AssetBundles/icon.png");
  EXPECT_EQ(file.DestinationPath(), (dataDir.path() / "AssetBundles/icon.png").string());
  EXPECT_EQ(file.FileUrl(), server.url("/files/icon.png"));
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_FALSE(assets->GetCurrentDownloadRequest("icon"));

  // Up to date: it succeeds within the call, without a request.
  assets->DownloadBundle("icon", onProgress, onSuccess, onFailure);
  ASSERT_EQ(succeeded.size(), 2u);
  EXPECT_EQ(succeeded[1]->DownloadedFileLocation(), "AssetBundles/icon.png");
  EXPECT_EQ(server.RequestCount("/files/icon.png"), 1);
  // A finished request cannot be started again: the call logs an error and sends nothing.
  succeeded[1]->StartDownload();
  EXPECT_EQ(log.Count(engine::LogType::Error, "The download process has already been finalized."), 1);
  EXPECT_EQ(server.RequestCount("/files/icon.png"), 1);

  // While a download runs, another fails within the call.
  server.Stall("/art/hd.png");
  // Given no callbacks, so the single entry in failed can only come from the second call.
  assets->DownloadResource("art", "hd");
  assets->DownloadResource("art", "hd", onProgress, onSuccess, onFailure);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]->StatusCode(), Codes::AlreadyDownloading);
  EXPECT_TRUE(failed[0]->IsDone());
}

TEST_F(ConfiguredResourcesTest, AFileOfTheEarlierLayoutMovesToTheVariantsPath) {
  struct Case {
    const char* name;
    std::string extension;
    bool load;
  };
  const Case cases[] = {
      {"loaded", "", true},
      {"loaded, with an extension", ".png", true},
      {"downloaded, with an extension", ".png", false},
  };
  // Started once, before any file is written, so the cleaning at the start does not touch the
  // files of the cases.
  const auto assets = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dataDir.path() / "AssetBundles");
    log.Clear();
    // Lies at the server's relative path, where the earlier layout kept it. Version 3 satisfies
    // the required 2, so no download is needed.
    WriteCached("AssetBundles/files/icon.png", c.extension, 3, Png(5, 1));
    // An outdated file at the variant's own path must neither be loaded nor block the move, and
    // its .gif must not remain.
    WriteCached("AssetBundles/icon", ".gif", 1, "outdated");
    const std::string moved = "AssetBundles/icon" + c.extension;
    if (c.load) {
      const auto request = assets->LoadTexture("icon");
      EXPECT_TRUE(request->IsDone());
      EXPECT_TRUE(request->IsSuccessful()) << request->Error();
      ASSERT_TRUE(request->LoadedTexture());
      EXPECT_EQ(request->LoadedTexture()->width(), 5);
    } else {
      // Stays empty unless the success callback runs within the call, which is what the comparison
      // below requires.
      std::optional<std::string> location;
      assets->DownloadResource("icon", {}, [&](const auto& file) { location = file->DownloadedFileLocation(); }, {});
      EXPECT_EQ(location, moved);
    }
    EXPECT_TRUE(log.Contains("Moving resource \"icon\" to the new path..."));
    Strings entries{"AssetBundles", moved, "AssetBundles/icon.meta"};
    // The order depends on the extension: "icon" sorts before "icon.meta", but "icon.png" sorts
    // after it.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(CacheEntries(), entries);
    // Moving a file counts as using it, so its access time is that of the clock.
    EXPECT_EQ(LastAccess(moved), clock->UtcNow());
  }
  EXPECT_EQ(server.RequestCount("/files/icon.png"), 0);
}

// Shutdown has to end both kinds of request before the service goes, since no later frame would do
// it.
TEST_F(ConfiguredResourcesTest, StoppingTheCoreCancelsRunningDownloads) {
  server.Stall("/files/icon.png");
  server.Stall("/art/hd.png");
  const auto assets = Start();
  Finishes finishes;
  const auto request = assets->LoadTexture("icon", finishes.callback());
  std::vector<int> failedCodes;
  assets->DownloadResource("art", "hd", {}, {},
                           [&](const std::shared_ptr<IAssetFileDownloadRequest>& file) { failedCodes.push_back(file->StatusCode()); });

  Core::Deinitialize();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->StatusCode(), Codes::ClientClosedRequest);
  EXPECT_EQ(finishes.count, 1);
  // The two kinds report the same shutdown differently: the texture request gives
  // ClientClosedRequest and the file request WebRequestCanceled.
  EXPECT_EQ(failedCodes, std::vector<int>{Codes::WebRequestCanceled});
  // Further frames must not deliver the end of the stopped transfer as another event.
  Step(3);
  EXPECT_EQ(finishes.count, 1);
}

}  // namespace
