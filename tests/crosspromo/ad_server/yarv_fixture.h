#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "crosspromo/ad_server/yarv_waterfall_source.h"
#include "crosspromo/crosspromo_types.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/metadata/system_locale_provider.h"
#include "platform/android/device/advertising_id_provider.h"
#include "tests/crosspromo/crosspromo_fixture.h"
#include "tests/support/loopback_ad_server.h"

namespace yarv_testing {

using namespace crosspromo_testing;
using namespace Tessarin::CrossPromo::Yarv;
using Tessarin::Consent::ConsentStatus;
using Tessarin::Consent::ConsentType;
using testing_support::AdServerOffer;
using testing_support::AdServerUnits;
using testing_support::LoopbackAdServer;

inline const std::string kDeviceId = "38400000-8cf0-11bd-b23e-10b96e40000d";
inline const std::string kZeroId = "00000000-0000-0000-0000-000000000000";

// The connector on a fresh phone whose consents nobody has asked for yet, against the loopback
// ad server; the cross-promotion service (with fixture controllers) is started by the test.
class YarvTest : public CrossPromoTest {
 protected:
  YarvTest() {
    RegisterCrossPromoConnector(*Tessarin::Utility::ReflectionUtility::registry());
    platform::android::AdvertisingIdScript identifier;
    identifier.id = kDeviceId;
    device->advertisingId().SetScript(identifier);
  }

  // Ships the service's node naming the connector and the connector's node (the loopback
  // server, its banner page, a short time-out, and `fields`), then starts the core.
  void StartCoreWith(const std::string& fields = {}, const std::string& source = YarvWaterfallSource::FullName) {
    Ship(services_testing::ConsentConfig(
        false, R"("CoreAssets": {"resources": []},
  "CrossPromo": {"waterfallsSource": ")" + source + R"("},
  "CrossPromo.Yarv": {"serviceUrl": ")" + ads.serviceUrl() +
                   R"(", "bannerHtmlContainer": ")" + ads.url("/pages/banner.html") +
                   R"(", "requestTimeoutSeconds": 0.5)" + fields + "}"));
    StartCore();
    Tessarin::Metadata::SystemLocaleProvider::Initialize();  // as the engine's load hook does
  }

  // Makes the advertising-identifier service's cached status `granted` or denied.
  void DecideIdentifierConsent(bool granted) {
    auto script = device->advertisingId().script();
    script.limitAdTracking = !granted;
    device->advertisingId().SetScript(script);
    const auto answer = Service<Tessarin::AdvertisingId::IAdvertisingIdService>()->GetAdvertisingIdInfoAsync();
    ASSERT_TRUE(services_testing::Await(driver, answer));
  }

  std::size_t IdentifierFetches() const {
    return device->CallsOf(platform::android::kAdvertisingIdClass, "fetchAdvertisingIdInfo").size();
  }
  std::vector<nlohmann::json> Bodies(const std::string& path) const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : ads.http.Requests(path)) bodies.push_back(nlohmann::json::parse(request.body));
    return bodies;
  }
  int Queries() const { return ads.http.RequestCount(LoopbackAdServer::QueuePath); }

  // The ids of the offers in the unit's default queue, in order.
  std::vector<std::string> Queued(AdUnit unit) {
    std::vector<std::string> ids;
    if (const auto queue = Controller(unit).GetQueue("default")) {
      for (std::size_t i = 0; i < queue->Count(); ++i) ids.push_back(queue->At(i)->internalIdentifier);
    }
    return ids;
  }

  std::string appId() const { return engine::Application::identifier(); }

  LoopbackAdServer ads;
};

}  // namespace yarv_testing
