/*
 * Drives the asset service's calls for resources named by URL against a test server and a cache
 * folder on the disk. A URL maps to one base path; the data file adds an extension to it and the
 * side file adds `.meta`. Texture loads and plain downloads of a URL share that entry, so the
 * tests look at both kinds of call, at the number of requests that reached the server and at what
 * is left in the folder.
 */
#include <gtest/gtest.h>

#include "engine/rendering/texture2d.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/texture_load_args.h"
#include "tests/framework/assets/assets_fixture.h"

namespace {

using namespace assets_testing;
using namespace Tessarin::Assets;
using Codes = AssetsRequestStatusCode;
using FileRequest = std::shared_ptr<IAssetFileDownloadRequest>;

class TemporaryResourcesTest : public AssetsTest {
 protected:
  // Runs before any test body, so the empty list is in place when Start() reads the configuration.
  TemporaryResourcesTest() { Ship("[]"); }

  // The outcomes of DownloadTemporaryResource calls, in order.
  struct Outcomes {
    std::vector<FileRequest> succeeded;
    std::vector<FileRequest> failed;
    std::vector<float> progress;
    // Counts ended calls of either kind, so a wait on it stops after a failure as well as a
    // success.
    std::size_t size() const { return succeeded.size() + failed.size(); }
  };
  // The callbacks hold `outcomes` by reference, so it must live until the call has ended; the
  // tests wait for that before they leave its scope.
  void Download(const std::shared_ptr<IAssetsService>& assets, const std::string& url, std::uint32_t version,
                Outcomes& outcomes) {
    assets->DownloadTemporaryResource(
        url, version, [&outcomes](float value) { outcomes.progress.push_back(value); },
        [&outcomes](const FileRequest& file) { outcomes.succeeded.push_back(file); },
        [&outcomes](const FileRequest& file) { outcomes.failed.push_back(file); });
  }
};

TEST_F(TemporaryResourcesTest, ACachedUrlIsServedWithinTheCall) {
  const std::string url = server.url("/ads/banner.png");
  const std::string base = AssetCache::TemporaryPath(url);
  // Version 2 is stored while the calls below ask for 1, 2 and 3: the first two are met by it, 3
  // is not.
  WriteCached(base, ".png", 2, Png(2, 3), "image/png");
  const auto assets = Start();

  const auto texture = assets->LoadTemporaryTexture(url, 1, static_cast<int>(engine::TextureFormat::Rgb8), 1, true);
  // No frame runs between the call and this check, so the file must be read and decoded inside the
  // call.
  EXPECT_TRUE(texture->IsDone());
  EXPECT_TRUE(texture->IsSuccessful()) << texture->Error();
  EXPECT_EQ(texture->LoadedTexture()->height(), 3);
  EXPECT_EQ(texture->LoadedTexture()->format(), engine::TextureFormat::Rgb8);
  EXPECT_TRUE(texture->LoadedTexture()->linear());
  EXPECT_EQ(texture->TextureLoadArgs().MipCount(), 1);
  EXPECT_TRUE(log.Contains("Cached resource for URL '" + url + "' version is higher than required."));
  EXPECT_EQ(LastAccess(base + ".png"), clock->UtcNow());

  Outcomes outcomes;
  Download(assets, url, 2, outcomes);
  ASSERT_EQ(outcomes.succeeded.size(), 1u);
  EXPECT_EQ(outcomes.succeeded[0]->DownloadedFileLocation(), base + ".png");
  EXPECT_EQ(outcomes.progress, std::vector<float>{1.0f});
  EXPECT_TRUE(assets->IsTemporaryResourceUpToDate(url, 2));
  EXPECT_FALSE(assets->IsTemporaryResourceUpToDate(url, 3));
  EXPECT_EQ(assets->GetCachedTemporaryResourcePath(url), (dataDir.path() / (base + ".png")).string());
  EXPECT_FALSE(assets->GetCachedTemporaryResourcePath(server.url("/other.png")));
  // Neither the unmet check for version 3 nor the look-up of an unknown URL may start a download.
  EXPECT_EQ(server.RequestCount("/ads/banner.png"), 0);

  assets->DeleteTemporaryResource(url);
  // The Temp folder, which other tests see listed as an entry of its own, goes with its last file.
  EXPECT_EQ(CacheEntries(), Strings{});
}

TEST_F(TemporaryResourcesTest, OneDownloadServesEveryRequestForAUrl) {
  const std::string url = server.url("/ads/banner.png");
  server.Respond("/ads/banner.png", 200, Png(4, 1), "image/png");
  const auto assets = Start();
  const auto first = assets->LoadTemporaryTexture(url, 1);
  int secondFinishes = 0;
  const auto second = assets->LoadTemporaryTexture(url, 1, static_cast<int>(engine::TextureFormat::Gray8),
                                                   [&](ITextureRequest&) { ++secondFinishes; }, nullptr);
  Outcomes outcomes;
  // Asks for version 3 while the textures asked for 1: it joins the download under way, and 3 is
  // what the side file records.
  Download(assets, url, 3, outcomes);
  ASSERT_TRUE(RunUntil([&] { return first->IsDone() && second->IsDone() && outcomes.size() == 1; }));

  EXPECT_EQ(server.RequestCount("/ads/banner.png"), 1);
  for (const auto& request : {first, second}) {
    EXPECT_TRUE(request->IsSuccessful()) << request->Error();
    EXPECT_EQ(request->LoadedTexture()->width(), 4);
  }
  // The format belongs to the request, not to the shared file, so each texture is made with its
  // own arguments.
  EXPECT_EQ(second->LoadedTexture()->format(), engine::TextureFormat::Gray8);
  EXPECT_EQ(secondFinishes, 1);
  ASSERT_EQ(outcomes.succeeded.size(), 1u);
  const std::string base = AssetCache::TemporaryPath(url);
  EXPECT_EQ(outcomes.succeeded[0]->DownloadedFileLocation(), base + ".png");
  // The highest version asked for is recorded.
  EXPECT_EQ(AssetCache::Read(base).metadata.fileVersion, 3u);
  EXPECT_EQ(CacheEntries(), (Strings{"Temp", base + ".meta", base + ".png"}));
}

TEST_F(TemporaryResourcesTest, ACancelledRequestLeavesASharedDownloadToTheOthers) {
  const std::string url = server.url("/ads/banner.png");
  server.Respond("/ads/banner.png", 200, Png(1, 1), "image/png");
  const auto assets = Start();
  int cancelledFinishes = 0;
  const auto cancelled = assets->LoadTemporaryTexture(url, 1, [&](ITextureRequest&) { ++cancelledFinishes; }, {});
  const auto kept = assets->LoadTemporaryTexture(url, 1);
  // No frame has run yet, so the finish callback comes within this call; the count must still be 1
  // once the shared download ends.
  cancelled->CancelDownload();
  EXPECT_EQ(cancelled->StatusCode(), Codes::ClientClosedRequest);
  EXPECT_EQ(cancelledFinishes, 1);

  ASSERT_TRUE(RunUntil([&] { return kept->IsDone(); }));
  EXPECT_TRUE(kept->IsSuccessful()) << kept->Error();
  EXPECT_EQ(cancelledFinishes, 1);
  EXPECT_FALSE(cancelled->LoadedTexture());
}

TEST_F(TemporaryResourcesTest, AFailedDownloadLeavesNothingBehind) {
  const std::string url = server.url("/missing.png");
  // The 5000 bytes give the error reply a body to receive, which the progress checks below need to
  // mean anything.
  server.Respond("/missing.png", 404, std::string(5000, 'x'));
  const auto assets = Start();
  Outcomes outcomes;
  Download(assets, url, 1, outcomes);
  const auto texture = assets->LoadTemporaryTexture(url, 1);
  std::vector<float> textureProgress;
  auto watched = texture->ProgressUpdated().Subscribe([&](auto& request) { textureProgress.push_back(request.Progress()); });
  ASSERT_TRUE(RunUntil([&] { return texture->IsDone() && outcomes.size() == 1; }));
  ASSERT_EQ(outcomes.failed.size(), 1u);
  // An error page is no progress, and a failure never reports 1.
  for (const float fraction : outcomes.progress) EXPECT_LT(fraction, 1.0f);
  for (const float fraction : textureProgress) EXPECT_LT(fraction, 1.0f);
  EXPECT_LT(texture->Progress(), 1.0f);
  EXPECT_EQ(outcomes.failed[0]->StatusCode(), Codes::BadWebRequest);
  EXPECT_FALSE(outcomes.failed[0]->DownloadedFileLocation());
  EXPECT_EQ(texture->StatusCode(), Codes::BadWebRequest);
  // Both calls hung on the same URL and so must report the same cause.
  EXPECT_EQ(texture->Error(), outcomes.failed[0]->Error());
  EXPECT_EQ(CacheEntries(), Strings{});
}

TEST_F(TemporaryResourcesTest, AnEmptyUrlFailsAtOnceWithoutARequest) {
  const auto assets = Start();
  Outcomes outcomes;
  Download(assets, "", 1, outcomes);
  ASSERT_EQ(outcomes.failed.size(), 1u);
  // An empty URL has no request object: the failure callback gets a null pointer and must test it
  // before use.
  EXPECT_FALSE(outcomes.failed[0]);
  EXPECT_TRUE(outcomes.progress.empty()) << "progress reaches 1 only for a success";
  EXPECT_EQ(log.Count(engine::LogType::Error, "Invalid url ``."), 1);
}

TEST_F(TemporaryResourcesTest, AFileThatIsNoImageIsKeptButNotLoaded) {
  const std::string url = server.url("/more-games/index");
  server.Respond("/more-games/index", 200, "<html></html>", "text/html");
  const auto assets = Start();
  const auto texture = assets->LoadTemporaryTexture(url, 1);
  ASSERT_TRUE(RunUntil([&] { return texture->IsDone(); }));
  EXPECT_FALSE(texture->IsSuccessful());
  EXPECT_EQ(texture->StatusCode(), Codes::ResourceLoadFailed);
  EXPECT_EQ(texture->Error(), "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
  // The URL has no extension, so `.html` comes from the reply's content type, text/html.
  EXPECT_EQ(ReadData(AssetCache::TemporaryPath(url) + ".html"), "<html></html>");
  // Failing to decode does not spoil the entry: the download itself succeeded, so version 1 counts
  // as current.
  EXPECT_TRUE(assets->IsTemporaryResourceUpToDate(url, 1));
}

}  // namespace
