/*
 * Starts the core with the shipped configuration and checks where CrossPromoService comes in the
 * start order, what its node contains, and that the core keeps running if the service stays down.
 * The order is read from the host's log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crosspromo/crosspromo_types.h"
#include "crosspromo/service/cross_promo_service.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using Tessarin::CrossPromo::AdUnit;
using Tessarin::CrossPromo::CrossPromoService;

class ShippedCrossPromoTest : public ServicesTest {
 protected:
  ShippedCrossPromoTest() { Tessarin::CrossPromo::RegisterCrossPromoTypes(*Tessarin::Utility::ReflectionUtility::registry()); }
  ~ShippedCrossPromoTest() override {
    // The core is shut down after the test only if it is running, so a failed start does not lead
    // to a stop.
    if (Core::IsInitialized()) Core::Deinitialize();
  }

  // Where the host's "Will initialize service" line of a service stands in the log.
  std::ptrdiff_t StartOf(const std::string& serviceName) const {
    const auto entries = log.entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
      // The colon and space in front of the name keep a longer service name with the same ending
      // from matching.
      return entry.message.starts_with("Will initialize service") && entry.message.ends_with(": " + serviceName);
    });
    // A service that was not started gives -1, so a caller has to rule that out before comparing
    // positions.
    return found == entries.end() ? -1 : found - entries.begin();
  }
};

TEST_F(ShippedCrossPromoTest, TheHostStartsTheServiceAfterTheServicesItWaitsForAndItsFailureIsNotFatal) {
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  const auto service = Core::GetService<CrossPromoService>();
  ASSERT_TRUE(service);

  const std::ptrdiff_t start = StartOf("CrossPromoService");
  ASSERT_GE(start, 0);
  for (const char* before : {"AssetsService", "ConsentService", "AndroidAdvertisingIdService",
                             "ApplicationMetadataService"}) {
    const std::ptrdiff_t other = StartOf(before);
    // Without this check a missing service would pass the next line, as -1 is less than any start
    // position.
    EXPECT_GE(other, 0) << before;
    EXPECT_LT(other, start) << before;
  }

  // The shipped node names the ad-server connector; without it in the build the service
  // reports the source and stays down, and the core goes on.
  const auto node = service->configNode();
  ASSERT_TRUE(node);
  EXPECT_EQ(node->waterfallsSource, "Tessarin.CrossPromo.Yarv.YarvWaterfallSource");
  EXPECT_EQ(node->maximumConcurrentDownloads, 3);
  EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::EmbeddedSquare)->adsDownloadedInAdvance, 2);
  // The expected outcome follows the registry, so the test holds both with and without the
  // connector: either the service is up with no error, or it is down with exactly one.
  const bool sourceInBuild = Tessarin::Utility::ReflectionUtility::GetType(node->waterfallsSource) != nullptr;
  EXPECT_EQ(service->IsInitialized(), sourceInBuild);
  EXPECT_EQ(log.Count(engine::LogType::Error, CrossPromoService::SourceTypeError), sourceInBuild ? 0 : 1);
  for (AdUnit unit : {AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded, AdUnit::EmbeddedSquare}) {
    EXPECT_FALSE(service->IsAdAvailable(unit));
  }
}

}  // namespace
