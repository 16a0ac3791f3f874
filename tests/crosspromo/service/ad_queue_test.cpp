/*
 * Pins down how a queue of offers picks the next one to show, with file arrivals, installs and
 * impressions all made by the test. A lookup first tries the offers recorded as not ready, then
 * walks on from the current index; only an impression, through Advance, moves past an offer that
 * was handed out. One test runs this as a table of steps on a single queue, the others cover the
 * host page condition and the controller's calls by placement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/crosspromo/crosspromo_fixture.h"

namespace {

using namespace crosspromo_testing;

class AdQueueTest : public CrossPromoTest {
 protected:
  // Three offers of the square's default placement; the first has no host page. No download
  // ever starts (the limit is 0), so only the test makes files arrive.
  AdQueue& ThreeOffers() {
    // The text continues the JSON members begun by FixtureSource, hence the leading comma. The
    // node must be shipped before the service starts and reads the limit.
    ShipNode(std::string(FixtureSource) + R"(, "maximumConcurrentDownloads": 0)");
    StartService();
    Source().Deliver(AdUnit::EmbeddedSquare, {Offer("a", "https://cdn.example/a.mp4"),
                                              Offer("b", "https://cdn.example/b.mp4", "https://cdn.example/b.html"),
                                              Offer("c", "https://cdn.example/c.mp4", "https://cdn.example/c.html")});
    return *Controller(AdUnit::EmbeddedSquare).GetQueue("default");
  }
};

TEST_F(AdQueueTest, LookupsFollowTheQueueStateMachine) {
  enum class Act { LookUp, LookUpWithHost, Arrive, Install, Uninstall, Advance };
  struct Step {
    const char* what;
    Act act;
    int offer;  // the offer acted on, or the offer the lookup gives (-1: none)
    int index;
    std::vector<int> notReady;
    bool anyReady;
  };
  // The rows form one run, each starting from the state the row before left. In the third, the
  // index starts at 0, offers 0 and 1 lack files and are recorded, and it stops at 2. The first
  // row meets missing offers too but finds nothing to give, so its record stays empty and the
  // index stays at 0.
  const Step steps[] = {
      {"nothing is ready: nothing is recorded", Act::LookUp, -1, 0, {}, false},
      {"the last offer's files arrive", Act::Arrive, 2, 0, {}, false},
      {"the index on a missing offer steps on and records it", Act::LookUp, 2, 2, {0, 1}, true},
      {"handing out does not move the index", Act::LookUp, 2, 2, {0, 1}, true},
      {"the middle offer's files arrive", Act::Arrive, 1, 2, {0, 1}, true},
      {"a recorded offer that became ready comes first", Act::LookUp, 1, 2, {0}, true},
      {"an impression moves past the end", Act::Advance, -1, 3, {0}, true},
      {"the next lookup wraps and skips the recorded offer", Act::LookUp, 1, 1, {0}, true},
      {"the middle game gets installed", Act::Install, 1, 1, {0}, true},
      {"a filtered offer is stepped over without being recorded", Act::LookUp, 2, 2, {0}, true},
      {"the first offer's file arrives", Act::Arrive, 0, 2, {0}, true},
      {"a lookup needing a host page passes the first offer and keeps it recorded", Act::LookUpWithHost, 2, 2, {0},
       true},
      {"without the host page need it comes from the recorded list", Act::LookUp, 0, 2, {}, true},
      {"the middle game is removed again", Act::Uninstall, 1, 2, {}, true},
      {"an impression moves past the end again", Act::Advance, -1, 3, {}, true},
      {"the wrap lands on the first offer", Act::LookUp, 0, 0, {}, true},
  };

  AdQueue& queue = ThreeOffers();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.act) {
      case Act::LookUp:
      case Act::LookUpWithHost: {
        const std::shared_ptr<AdData> offer = queue.GetNextReadyQueueElement(step.act == Act::LookUpWithHost, true);
        EXPECT_EQ(offer, step.offer < 0 ? nullptr : queue.At(step.offer));
        break;
      }
      case Act::Arrive: Arrive(queue, step.offer); break;
      case Act::Install: SetInstalled(queue.At(step.offer)->bundleId, true); break;
      case Act::Uninstall: SetInstalled(queue.At(step.offer)->bundleId, false); break;
      case Act::Advance: queue.Advance(); break;
    }
    EXPECT_EQ(queue.currentAdIndex(), step.index);
    EXPECT_EQ(queue.notReadyElements(), step.notReady);
    // This flag is the outcome of the last lookup, not a live check: in the second row a file has
    // arrived and it is still false until the next lookup.
    EXPECT_EQ(queue.isAnyAdReady(), step.anyReady);
  }
}

TEST_F(AdQueueTest, AFirstLookupNeedingAHostPageDecidesWhetherAnyOfferCountsAsReady) {
  AdQueue& queue = ThreeOffers();
  Arrive(queue, 0);  // ready, but without a host page
  // The ready offer does not count for a caller that needs a host page, and the flag follows that
  // answer until a lookup without the need turns it true.
  EXPECT_EQ(queue.GetNextReadyQueueElement(true, true), nullptr);
  EXPECT_FALSE(queue.isAnyAdReady());
  EXPECT_EQ(queue.GetNextReadyQueueElement(false, true), queue.At(0));
  EXPECT_TRUE(queue.isAnyAdReady());
}

TEST_F(AdQueueTest, TheControllerAnswersAvailabilityAndAdvancesThroughItsQueues) {
  AdQueue& queue = ThreeOffers();
  FixtureController& square = Controller(AdUnit::EmbeddedSquare);
  // The controller counts as available without a single file, while a placement needs an offer
  // that is ready.
  EXPECT_TRUE(square.IsAvailable());
  EXPECT_FALSE(square.IsAdAvailableForPlacement("default"));
  Arrive(queue, 0);
  EXPECT_TRUE(square.IsAdAvailableForPlacement("default"));
  EXPECT_FALSE(square.IsAdAvailableForPlacement("menu"));  // no queue

  square.AdvanceQueue("menu");  // unknown: nothing happens
  square.AdvanceQueue("default");
  EXPECT_EQ(queue.currentAdIndex(), 1);

  // An empty placement goes through the exceptions switch and leaves the queue alone.
  EXPECT_THROW(square.AdvanceQueue(""), Tessarin::ArgumentNullException);
  Tessarin::Utility::Exceptions::SetThrowExceptions(false);
  square.AdvanceQueue("");
  EXPECT_EQ(queue.currentAdIndex(), 1);
  // One entry for two calls with an empty placement: the one that threw logged nothing.
  EXPECT_EQ(log.Count(engine::LogType::Error, "placement"), 1);
}

}  // namespace
