#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"
#include "sdk/mediation/iron_source_provider.h"
#include "sdk/revenue/ad_impression_tracker.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/closed_loopback_port.h"

namespace sdk_testing {

using platform::vendors::IronSourceAdUnit;
using platform::vendors::IronSourceError;
using platform::vendors::IronSourceFill;
using platform::vendors::IronSourceShow;
using Vexta::IronSourceProvider;
using Strings = std::vector<std::string>;

// The SDK started on an app with a mediation app key, its provider over the simulated
// mediation SDK (scripted by the test before the start), and every event the provider raises
// heard in order from its creation. Ads do not load unless scripted; revenue uploads find no
// server.
class ProviderTest : public SdkTest {
 protected:
  ProviderTest() {
    Vexta::AdImpressionTracker::server.baseAddress = "https://127.0.0.1:" + std::to_string(noServer_.port());
    // Ads load when a test says so; until then a load never ends.
    for (IronSourceAdUnit unit : {IronSourceAdUnit::Interstitial, IronSourceAdUnit::RewardedVideo, IronSourceAdUnit::Banner}) {
      mediation->SetDefaultFill(unit, IronSourceFill::NoFill(1e6));
    }
  }
  ~ProviderTest() override { Vexta::AdImpressionTracker::server = {}; }

  // Starts the SDK and runs until the provider exists and, when `untilInitialized`, the
  // mediation SDK has completed its initialization; `entries` join the property list.
  void StartProvider(std::map<std::string, std::string> entries = {}, std::map<std::string, std::string> remote = {},
                     bool untilInitialized = true) {
    auto list = AttributionKeys();
    list["IronSource_id"] = Text("app-key-of-the-test");
    for (auto& [key, value] : entries) list[key] = value;
    ShipApp(list);
    remote.emplace("BannerRefreshTime", "30");
    ServeRemote(std::move(remote));
    Vexta::VEXTA::StartVEXTA();
    ASSERT_TRUE(driver.RunUntil([&] { return Provider() != nullptr; }, 15.0f));
    Hear();
    if (untilInitialized) {
      ASSERT_TRUE(driver.RunUntil([&] { return Provider()->ironSourceInitialized(); }, 5.0f));
    }
  }

  Vexta::IronSourceProvider* Provider() const {
    Vexta::VEXTA* facade = Vexta::VEXTA::Instance();
    return facade ? dynamic_cast<Vexta::IronSourceProvider*>(facade->adsProvider()) : nullptr;
  }

  // What the provider raised since the last call, in order ("AdFail", "VideoDisplay p", ...).
  std::vector<std::string> Heard() { return std::exchange(heard_, {}); }
  // When each event was heard last, in real time.
  float HeardAt(const std::string& event) const { return heardAt_.at(event); }

  static int Stored(const char* key) { return platform::KeyValueStore::Default().GetInt(key, 0); }

 private:
  void Hear() {
    Vexta::IronSourceProvider& p = *Provider();
    const auto note = [this](std::string event) {
      heardAt_[event] = engine::Time::realtimeSinceStartup();
      heard_.push_back(std::move(event));
    };
    const auto plain = [&](engine::Event<>& event, std::string name) {
      subscriptions_.push_back(event.Subscribe([note, name] { note(name); }));
    };
    const auto named = [&](engine::Event<const std::string&>& event, std::string name) {
      subscriptions_.push_back(event.Subscribe([note, name](const std::string& argument) { note(name + " " + argument); }));
    };
    plain(p.AdFailEvent(), "AdFail");
    plain(p.EndOfAdEvent(), "EndOfAd");
    plain(p.InterstitialCachedSuccessfulEvent(), "InterstitialCachedSuccessful");
    plain(p.InterstitialCachedFailEvent(), "InterstitialCachedFail");
    named(p.InterstitialDisplayEvent(), "InterstitialDisplay");
    plain(p.InterstitialClickedEvent(), "InterstitialClicked");
    plain(p.GetInterstitialRequestEvent(), "GetInterstitialRequest");
    plain(p.VideoCachedSuccessfulEvent(), "VideoCachedSuccessful");
    plain(p.VideoCachedFailEvent(), "VideoCachedFail");
    named(p.VideoDisplayEvent(), "VideoDisplay");
    plain(p.VideoSuccessEvent(), "VideoSuccess");
    named(p.VideoFailEvent(), "VideoFail");
    plain(p.VideoCanceledEvent(), "VideoCanceled");
    plain(p.VideoClickEvent(), "VideoClick");
    plain(p.GetVideoRequestEvent(), "GetVideoRequest");
    plain(p.BannerShowEvent(), "BannerShow");
    plain(p.BannerHideEvent(), "BannerHide");
    plain(p.BannerIsNotShownEvent(), "BannerIsNotShown");
    named(p.ClickOnBannerEvent(), "ClickOnBanner");
  }

  testing_support::ClosedLoopbackPort noServer_;
  std::vector<std::string> heard_;
  std::map<std::string, float> heardAt_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace sdk_testing
