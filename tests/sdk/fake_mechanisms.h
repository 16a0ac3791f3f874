#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "sdk/pacing/i_banner_mechanism.h"
#include "sdk/pacing/i_interstitial_mechanism.h"
#include "sdk/pacing/i_rewarded_mechanism.h"

namespace sdk_testing {

// What the fake mechanisms were asked, in order, by all of them.
inline std::vector<std::string>& MechanismCalls() {
  // Being local to an inline function, this is one vector for the whole program, however many
  // sources include the header. It lives on between tests, so a test has to clear it before
  // counting on its content.
  static std::vector<std::string> calls;
  return calls;
}

// Pacing mechanisms that answer as told and keep what the facade asks of them.
class FakeInterstitialMechanism final : public engine::Behaviour, public Vexta::IInterstitialMechanism {
 public:
  bool ready = true;
  Vexta::SdkPart<Vexta::IAdsProvider> provider;

  void Initialize() override { MechanismCalls().push_back("interstitial Initialize"); }
  // Receiving the provider is kept in the member and not journaled, so tests inspect the member
  // and the journal holds commands alone.
  void SetAdsProvider(Vexta::SdkPart<Vexta::IAdsProvider> given) override { provider = given; }
  bool IsInterstitialReady(const std::string&) override { return ready; }
  // Journaled whether or not the mechanism is ready, which lets a test see that the facade
  // forwards a show even when no ad is available.
  void ShowInterstitial(const std::string& placement) override {
    MechanismCalls().push_back("ShowInterstitial " + placement);
  }
  engine::Event<>& InterstitialCloseEvent() override { return close; }
  engine::Event<const std::string&>& InterstitialDisplayEvent() override { return display; }
  engine::Event<>& InterstitialClickEvent() override { return click; }
  engine::Event<>& InterstitialFailEvent() override { return fail; }

  // Public so that a test can invoke them as if the mechanism had raised them. The accessors
  // return references to these same objects.
  engine::Event<> close, click, fail;
  engine::Event<const std::string&> display;
};

class FakeRewardedMechanism final : public engine::Behaviour, public Vexta::IRewardedMechanism {
 public:
  bool ready = true;
  Vexta::SdkPart<Vexta::IAdsProvider> provider;

  void Initialize() override { MechanismCalls().push_back("rewarded Initialize"); }
  void SetAdsProvider(Vexta::SdkPart<Vexta::IAdsProvider> given) override { provider = given; }
  // The placement and the flag are ignored: one answer holds for all placements.
  bool IsRewardedReady(const std::string&, bool) override { return ready; }
  void ShowRewarded(const std::string& placement) override { MechanismCalls().push_back("ShowRewarded " + placement); }
  bool IsRewardedShowed() override { return false; }
  engine::Event<>& VideoCachedSuccessfulEvent() override { return cached; }
  engine::Event<const std::string&>& VideoDisplayEvent() override { return display; }
  engine::Event<>& VideoSuccessEvent() override { return success; }
  engine::Event<const std::string&>& VideoFailEvent() override { return fail; }
  engine::Event<>& VideoCanceledEvent() override { return canceled; }
  engine::Event<>& VideoClickEvent() override { return click; }

  engine::Event<> cached, success, canceled, click;
  engine::Event<const std::string&> display, fail;
};

class FakeBannerMechanism final : public engine::Behaviour, public Vexta::IBannerMechanism {
 public:
  Vexta::SdkPart<Vexta::IAdsProvider> provider;

  void SetAdsProvider(Vexta::SdkPart<Vexta::IAdsProvider> given) override { provider = given; }
  void ShowBanner() override { MechanismCalls().push_back("ShowBanner"); }
  void HideBanner(bool userAction) override {
    // The two texts keep a hide requested by the user apart from one without that flag.
    MechanismCalls().push_back(userAction ? "HideBanner by the user" : "HideBanner");
  }
  void FullscreenAdShowed() override { MechanismCalls().push_back("FullscreenAdShowed"); }
  void MoreGamesShowed() override { MechanismCalls().push_back("MoreGamesShowed"); }
  void AfterMoreGames() override { MechanismCalls().push_back("AfterMoreGames"); }
  engine::Event<>& BannerShown() override { return shown; }

  engine::Event<> shown;
};

// A tester overlay that only exists.
class FakeTesterOverlay final : public engine::Behaviour {};

}  // namespace sdk_testing
