#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "crosspromo/service/assets_download_manager.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace crosspromo_testing;

// Routes whose answers wait until the test opens them; every request is recorded in arrival
// order.
class Gates {
 public:
  void Route(testing_support::LoopbackServer& server, const std::string& path) {
    server.Handle(path, [this, path](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      arrivals_.push_back(path);
      changed_.wait(lock, [&] { return all_ || open_.contains(path); });
      response.set_content("bytes of " + path, "video/mp4");
    });
  }
  void Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    open_.insert(path);
    changed_.notify_all();
  }
  void OpenAll() {
    std::lock_guard lock(mutex_);
    all_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> open_;
  std::vector<std::string> arrivals_;
  bool all_ = false;
};

class AssetsDownloadManagerTest : public CrossPromoTest {
 protected:
  ~AssetsDownloadManagerTest() override { gates.OpenAll(); }

  AssetsDownloadManager& Start(int limit) {
    ShipNode(std::string(FixtureSource) + R"(, "maximumConcurrentDownloads": )" + std::to_string(limit));
    StartCore();
    return StartService()->AssetsDownloadManager();
  }
  // An offer whose content is at `path` of the server.
  std::shared_ptr<AdData> OfferAt(const std::string& path) {
    return AdData::FromWaterfallEntry(Offer(path.substr(1), server.url(path)));
  }
  void Ask(AssetsDownloadManager& manager, const std::string& path, const std::shared_ptr<AdData>& offer,
           int priority = AdQueue::PrefetchPriority) {
    manager.QueueAssetDownload(server.url(path), true, offer, priority);
  }

  Gates gates;  // outlives the server, whose handlers wait on it
  testing_support::LoopbackServer server{{.tls = true, .trusted = true}};
};

TEST_F(AssetsDownloadManagerTest, AtMostTheLimitDownloadsAndTheWaitingStartLowestPriorityFirstInArrivalOrder) {
  AssetsDownloadManager& manager = Start(3);
  const std::vector<std::string> paths = {"/a", "/b", "/c", "/d", "/e", "/f"};
  std::vector<std::shared_ptr<AdData>> offers;
  for (const std::string& path : paths) {
    gates.Route(server, path);
    offers.push_back(OfferAt(path));
  }
  for (int i = 0; i < 3; ++i) Ask(manager, paths[i], offers[i]);
  ASSERT_TRUE(RunUntil([&] { return gates.arrivals().size() == 3; }));
  EXPECT_EQ(manager.ActiveDownloads(), 3);

  Ask(manager, "/d", offers[3]);
  Ask(manager, "/e", offers[4], 1);
  Ask(manager, "/f", offers[5]);
  EXPECT_TRUE(manager.IsQueued(server.url("/d")));
  EXPECT_FALSE(manager.IsQueued(server.url("/a"))) << "a running download does not wait";
  // Asked again while it waits, an address moves ahead: 2, then 1, then 0.5.
  EXPECT_EQ(manager.WaitingPriority(server.url("/f")), 2.0f);
  Ask(manager, "/f", offers[5]);
  EXPECT_EQ(manager.WaitingPriority(server.url("/f")), 1.0f);  // level with /e, which came first

  for (const char* path : {"/a", "/b", "/c"}) {
    const std::size_t started = gates.arrivals().size();
    gates.Open(path);
    ASSERT_TRUE(RunUntil([&] { return gates.arrivals().size() == started + 1; })) << path;
    EXPECT_LE(manager.ActiveDownloads(), 3);
  }
  // The first three ran at once and reached the server in any order; the rest one by one.
  const std::vector<std::string> arrivals = gates.arrivals();
  ASSERT_EQ(arrivals.size(), 6u);
  EXPECT_EQ(std::set<std::string>(arrivals.begin(), arrivals.begin() + 3), (std::set<std::string>{"/a", "/b", "/c"}));
  EXPECT_EQ(std::vector<std::string>(arrivals.begin() + 3, arrivals.end()),
            (std::vector<std::string>{"/e", "/f", "/d"}));
  ASSERT_TRUE(RunUntil([&] { return offers[0]->ContentAssetReady() && offers[2]->ContentAssetReady(); }));
  EXPECT_TRUE(log.Contains("[CP] Received asset " + server.url("/a")));

  // A third ask lowers a waiting address again, by half.
  auto late = OfferAt("/g");
  gates.Route(server, "/g");
  Ask(manager, "/g", late);
  Ask(manager, "/g", late);
  Ask(manager, "/g", late);
  EXPECT_EQ(manager.WaitingPriority(server.url("/g")), 0.5f);
}

TEST_F(AssetsDownloadManagerTest, APlainAddressIsFetchedOverTlsAndAFinishedOrCachedFileCompletesWithinTheAsk) {
  AssetsDownloadManager& manager = Start(3);
  server.Respond("/square.mp4", 200, "video", "video/mp4");
  // The offer names the file over plain http; the server speaks only TLS.
  const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/square.mp4";
  const auto first = AdData::FromWaterfallEntry(Offer("square", plain));
  manager.QueueAssetDownload(plain, true, first, AdQueue::PrefetchPriority);
  ASSERT_TRUE(RunUntil([&] { return first->ContentAssetReady(); }));
  const std::string path = first->localContentAssetUrl();
  EXPECT_TRUE(path.ends_with(".mp4")) << path;
  EXPECT_TRUE(log.Contains("[CP] Received asset " + plain));

  // The same address for another offer, as its host page: the known path at once, no request.
  const auto second = OfferAt("/other.mp4");
  manager.QueueAssetDownload(plain, false, second, AdQueue::PrefetchPriority);
  EXPECT_EQ(second->localHostAssetUrl(), path);

  // A new service knows no request, but the asset cache has the file: it arrives inside the
  // ask, without a progress callback and without a request.
  service->Deinitialize();
  const auto fresh = StartService();
  const auto third = OfferAt("/square.mp4");
  fresh->AssetsDownloadManager().QueueAssetDownload(server.url("/square.mp4"), true, third, 2);
  EXPECT_EQ(third->localContentAssetUrl(), path);
  EXPECT_EQ(server.RequestCount("/square.mp4"), 1);
}

TEST_F(AssetsDownloadManagerTest, AFailedFileIsPassedByThePrefetchAndRetriedAfterABackOff) {
  Start(3);
  // The square prefetches two offers ahead.
  int answers = 0;
  server.Handle("/first.mp4", [&answers](const httplib::Request&, httplib::Response& response) {
    response.status = ++answers == 1 ? 404 : 200;
    response.set_content("video", "video/mp4");
  });
  gates.Route(server, "/second.mp4");
  Source().Deliver(AdUnit::EmbeddedSquare,
                   {Offer("first", server.url("/first.mp4")), Offer("second", server.url("/second.mp4"))});
  AdQueue& queue = *Controller(AdUnit::EmbeddedSquare).GetQueue("default");
  AssetsDownloadManager& manager = service->AssetsDownloadManager();

  // The second walk found the first file running and ended there: only it was asked for.
  ASSERT_TRUE(RunUntil([&] { return manager.HasFailed(server.url("/first.mp4")); }));
  EXPECT_EQ(server.RequestCount("/second.mp4"), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error, "[CP] Could not download asset " + server.url("/first.mp4")), 1);
  EXPECT_FALSE(service->IsAdAvailable(AdUnit::EmbeddedSquare));

  // The next walk (after an impression) passes the failed file and fetches the second one.
  queue.Advance();
  gates.Open("/second.mp4");
  ASSERT_TRUE(RunUntil([&] { return queue.At(1)->ContentAssetReady(); }));
  EXPECT_TRUE(service->IsAdAvailable(AdUnit::EmbeddedSquare));
  EXPECT_EQ(server.RequestCount("/first.mp4"), 1) << "no retry before the back-off";

  // After the back-off the failed file is fetched again.
  ASSERT_TRUE(RunUntil([&] { return queue.At(0)->ContentAssetReady(); }));
  EXPECT_EQ(server.RequestCount("/first.mp4"), 2);
  EXPECT_FALSE(manager.HasFailed(server.url("/first.mp4")));
}

TEST_F(AssetsDownloadManagerTest, AStopLetsRunningDownloadsFinishAndForgetsTheWaitingOnes) {
  AssetsDownloadManager& manager = Start(2);
  std::vector<std::shared_ptr<AdData>> offers;
  for (const char* path : {"/a", "/b", "/c"}) {
    gates.Route(server, path);
    offers.push_back(OfferAt(path));
    Ask(manager, path, offers.back());
  }
  ASSERT_TRUE(RunUntil([&] { return gates.arrivals().size() == 2; }));
  manager.StopAllDownloads();
  EXPECT_FALSE(manager.IsQueued(server.url("/c")));

  gates.Open("/a");
  gates.Open("/b");
  ASSERT_TRUE(RunUntil([&] { return offers[0]->ContentAssetReady() && offers[1]->ContentAssetReady(); }));
  Step(10);
  EXPECT_EQ(server.RequestCount("/c"), 0);

  // Asked for again, a forgotten address waits and downloads as a new one would.
  Ask(manager, "/c", offers[2]);
  gates.Open("/c");
  EXPECT_TRUE(RunUntil([&] { return offers[2]->ContentAssetReady(); }));
}

}  // namespace
