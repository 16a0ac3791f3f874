#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crosspromo/webview/banner.h"
#include "crosspromo/webview/interstitial.h"
#include "crosspromo/webview/rewarded.h"
#include "engine/core/behaviour.h"
#include "framework/core/core.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "sdk/facade/vexta.h"
#include "sdk/mediation/i_ads_provider.h"
#include "sdk/pacing/cross_promo_ads.h"
#include "tests/sdk/sdk_fixture.h"

namespace pacing_testing {

using Tessarin::CrossPromo::AdUnit;
using Tessarin::CrossPromo::IAd;

// A mediation provider that has what the test says it has, keeps what it was asked to do and
// answers only when the test makes it.
class ScriptedAdsProvider final : public engine::Behaviour, public Vexta::IAdsProvider {
 public:
  bool interstitialReady = true;
  bool videoAvailable = true;
  bool videoShowed = false;
  int interstitialShows = 0, videoShows = 0, bannerShows = 0, bannerHides = 0;
  std::vector<std::string> placements;  // of the interstitial and video shows, in order

  engine::Event<>& AdFailEvent() override { return adFail; }
  engine::Event<>& EndOfAdEvent() override { return endOfAd; }
  engine::Event<>& InterstitialCachedSuccessfulEvent() override { return interstitialCached; }
  engine::Event<>& InterstitialCachedFailEvent() override { return interstitialCacheFailed; }
  engine::Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplay; }
  engine::Event<>& InterstitialClickedEvent() override { return interstitialClicked; }
  engine::Event<>& GetInterstitialRequestEvent() override { return interstitialRequest; }
  engine::Event<>& VideoCachedSuccessfulEvent() override { return videoCached; }
  engine::Event<>& VideoCachedFailEvent() override { return videoCacheFailed; }
  engine::Event<const std::string&>& VideoDisplayEvent() override { return videoDisplay; }
  engine::Event<>& VideoSuccessEvent() override { return videoSuccess; }
  engine::Event<const std::string&>& VideoFailEvent() override { return videoFail; }
  engine::Event<>& VideoCanceledEvent() override { return videoCanceled; }
  engine::Event<>& VideoClickEvent() override { return videoClick; }
  engine::Event<>& GetVideoRequestEvent() override { return videoRequest; }
  engine::Event<>& BannerShowEvent() override { return bannerShow; }
  engine::Event<>& BannerHideEvent() override { return bannerHide; }
  engine::Event<>& BannerIsNotShownEvent() override { return bannerNotShown; }
  engine::Event<const std::string&>& ClickOnBannerEvent() override { return bannerClick; }

  void Initialize(bool) override {}
  void SetConsent(bool) override {}
  void StartCachingInterstitial() override {}
  bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
  void ShowAdWithLocation(const std::string& placement) override {
    ++interstitialShows;
    placements.push_back(placement);
  }
  bool IsVideoAvailable(const std::string&) override { return videoAvailable; }
  bool IsVideoShowed() override { return videoShowed; }
  void ShowVideo(const std::string& placement) override {
    ++videoShows;
    placements.push_back(placement);
  }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }

  engine::Event<> adFail, endOfAd, interstitialCached, interstitialCacheFailed, interstitialClicked,
      interstitialRequest, videoCached, videoCacheFailed, videoSuccess, videoCanceled, videoClick, videoRequest,
      bannerShow, bannerHide, bannerNotShown;
  engine::Event<const std::string&> interstitialDisplay, videoDisplay, videoFail, bannerClick;
};

// A pacing sequence: the remote values, per show whether the provider has an ad ("y" or "n"),
// the stock of cross-promotion ads (-1: no end) and who serves each show: P the provider, C
// cross-promotion, F nobody (a failure).
struct SequenceCase {
  const char* name;
  std::map<std::string, std::string> remote;
  const char* providerHas;
  int crossPromoStock;
  const char* served;
};

inline std::string CaseName(const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; }

// The SDK with its own pacing mechanisms over a scripted provider, and the publisher's
// web-view ads handed out by the test: each unit has a stock of ads (none by default, -1 for
// no end), and every ad handed out is kept.
class PacingTest : public sdk_testing::SdkTest {
 protected:
  PacingTest() {
    Vexta::VEXTA::mediationProvider = Vexta::SdkPartType<Vexta::IAdsProvider>::Of<ScriptedAdsProvider>("ScriptedAdsProvider");
    Vexta::CrossPromoAds::SetSource([this](AdUnit unit) { return HandOut(unit); });
    // The pages are not routed to these ads; the test answers for them.
    auto webViews = device->webViews().script();
    webViews.user.closeAfter.reset();
    device->webViews().SetScript(webViews);
  }
  ~PacingTest() override { Vexta::CrossPromoAds::SetSource({}); }

  // Starts the SDK with `remote` as the remote configuration (and `local` in the property
  // list) and runs until its ads started and the remote values were read.
  void Start(std::map<std::string, std::string> remote, std::map<std::string, std::string> local = {}) {
    std::map<std::string, std::string> entries = AttributionKeys();
    entries.insert(local.begin(), local.end());
    ShipApp(entries);
    ServeRemote(std::move(remote));
    Vexta::VEXTA::StartVEXTA();
    ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::InitializationComplete() && RemoteLoaded(); }, 10.0f));
    Step(2);
    ASSERT_NE(provider(), nullptr);
  }

  // Serves new remote values and runs until they have loaded again.
  void Reload(std::map<std::string, std::string> remote) {
    ServeRemote(std::move(remote));
    int loads = 0;
    engine::Subscription counting = RemoteConfig()->RemoteConfigLoadingSucceeded().Subscribe(
        [&loads](const Tessarin::Firebase::RemoteParameters&) { ++loads; });
    RemoteConfig()->FetchRemoteConfig();
    ASSERT_TRUE(driver.RunUntil([&loads] { return loads > 0; }, 10.0f));
    Step();
  }

  static std::shared_ptr<Tessarin::Firebase::IFirebaseRemoteConfigService> RemoteConfig() {
    return Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>();
  }
  static bool RemoteLoaded() {
    const auto remote = RemoteConfig();
    return remote && remote->IsRemoteConfigLoaded();
  }

  // Starts with the case's values and stock of `unit`, then serves one show per entry of the
  // case with `serve` (given whether the provider has an ad); answers who served them.
  std::string Play(const SequenceCase& c, AdUnit unit, const std::function<std::string(bool)>& serve) {
    stock[unit] = c.crossPromoStock;
    Start(c.remote);
    std::string served;
    for (const char* has = c.providerHas; *has; ++has) served += serve(*has == 'y');
    return served;
  }

  // Keeps the name of each raise of `event` in `outcomes`.
  void Record(engine::Event<>& event, std::string name) {
    recording_.push_back(event.Subscribe([this, name] { outcomes.push_back(name); }));
  }

  ScriptedAdsProvider* provider() const { return engine::FindObjectOfType<ScriptedAdsProvider>(); }

  std::shared_ptr<IAd> HandOut(AdUnit unit) {
    int& left = stock[unit];
    if (left == 0) return nullptr;
    if (left > 0) --left;
    const std::string id = "ad-" + std::to_string(handedOut[unit].size() + 1);
    std::shared_ptr<Tessarin::CrossPromo::WebViewAd> ad;
    if (unit == AdUnit::Banner) ad = Make<Tessarin::CrossPromo::Banner>(unit, id);
    if (unit == AdUnit::Interstitial) ad = Make<Tessarin::CrossPromo::Interstitial>(unit, id);
    if (unit == AdUnit::Rewarded) ad = Make<Tessarin::CrossPromo::Rewarded>(unit, id);
    if (ad) handedOut[unit].push_back(ad);
    return ad;
  }

  template <class Ad>
  static std::shared_ptr<Tessarin::CrossPromo::WebViewAd> Make(AdUnit unit, const std::string& id) {
    return std::make_shared<Ad>(unit, std::weak_ptr<Tessarin::CrossPromo::CrossPromoService>{}, id,
                                "/cache/host.html", "/cache/" + id + ".png", Tessarin::CrossPromo::DisplayedAdInfo{});
  }

  // The shows of web-view ads of `kind` the phone was asked for.
  int CrossPromoShows(platform::android::WebViewKind kind) {
    int shows = 0;
    for (const auto& show : device->webViews().shows()) shows += show.kind == kind ? 1 : 0;
    return shows;
  }

  // The last ad handed out for `unit`, as its class.
  template <class Ad>
  std::shared_ptr<Ad> Last(AdUnit unit) {
    return handedOut[unit].empty() ? nullptr : std::dynamic_pointer_cast<Ad>(handedOut[unit].back());
  }

  std::vector<std::string> outcomes;
  std::map<AdUnit, int> stock;
  std::map<AdUnit, std::vector<std::shared_ptr<Tessarin::CrossPromo::WebViewAd>>> handedOut;

 private:
  std::vector<engine::Subscription> recording_;
};

}  // namespace pacing_testing
