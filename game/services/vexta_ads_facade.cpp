/*
 * Passes the ad manager's calls straight to the static functions of the SDK's facade and keeps no
 * state of its own. Placement names, flags and results go through unchanged, so readiness and
 * timing are decided entirely by the SDK.
 */
#include "game/services/vexta_ads_facade.h"

#include "sdk/facade/vexta.h"

namespace Halvork {

using Vexta::VEXTA;

void VextaAdsFacade::StartVEXTA() { VEXTA::StartVEXTA(); }
bool VextaAdsFacade::InitializationComplete() const { return VEXTA::InitializationComplete(); }

// Unlike the other queries this one needs the facade object itself, so with no instance it answers
// false instead of dereferencing null.
bool VextaAdsFacade::BannerMechanismExists() const {
  const VEXTA* facade = VEXTA::Instance();
  return facade && facade->bannerMechanism();
}

bool VextaAdsFacade::IsRewardedReady(const std::string& placement, bool withCP) {
  return VEXTA::IsRewardedReady(placement, withCP);
}
void VextaAdsFacade::ShowRewarded(const std::string& placement) { VEXTA::ShowRewarded(placement); }
bool VextaAdsFacade::IsInterstitialReady(const std::string& placement) { return VEXTA::IsInterstitialReady(placement); }
void VextaAdsFacade::ShowInterstitial(const std::string& placement) { VEXTA::ShowInterstitial(placement); }
void VextaAdsFacade::ShowBanner() { VEXTA::ShowBanner(); }

// The events are handed out by reference: a handler added here sits on the SDK's own event, with
// no relay between.
engine::Event<>& VextaAdsFacade::VideoSuccessEvent() { return VEXTA::VideoSuccessEvent(); }
engine::Event<>& VextaAdsFacade::VideoFailEvent() { return VEXTA::VideoFailEvent(); }
engine::Event<>& VextaAdsFacade::VideoCancelEvent() { return VEXTA::VideoCancelEvent(); }
engine::Event<>& VextaAdsFacade::InterstitialCloseEvent() { return VEXTA::InterstitialCloseEvent(); }
engine::Event<>& VextaAdsFacade::InterstitialFailEvent() { return VEXTA::InterstitialFailEvent(); }
engine::Event<>& VextaAdsFacade::InitializationStartEvent() { return VEXTA::InitializationStartEvent(); }

}  // namespace Halvork
