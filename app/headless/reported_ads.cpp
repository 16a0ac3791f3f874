/*
 * Wraps the game's ads facade and turns a show into one line of text: its kind, placement, who
 * served it and how it ended. Begin opens the show in showing_ before the call is forwarded, a
 * display event fills in who served it, and an end event from the facade closes it and appends the
 * line to shown_. TakeShown hands the lines over and leaves the list empty.
 */
#include "app/headless/reported_ads.h"

#include "crosspromo/webview/web_view_ad.h"
#include "sdk/facade/vexta.h"

namespace headless {

using Vexta::VEXTA;

ReportedAds::ReportedAds(std::shared_ptr<Halvork::IAdsFacade> facade, platform::vendors::SimulatedIronSourceSdk& mediation)
    : facade_(std::move(facade)), mediation_(mediation) {
  // Subscribed before the game's ad manager, so a show is written down before the game reacts.
  subscriptions_.push_back(VEXTA::VideoDisplayEvent().Subscribe([this] { Displayed(); }));
  subscriptions_.push_back(VEXTA::InterstitialDisplayEvent().Subscribe([this] { Displayed(); }));
  // The SDK's events above tell that an ad appeared; the wrapped facade's events from here on tell
  // how the show ended.
  subscriptions_.push_back(facade_->VideoSuccessEvent().Subscribe([this] { End("watched to its reward"); }));
  subscriptions_.push_back(facade_->VideoCancelEvent().Subscribe([this] { End("closed without its reward"); }));
  subscriptions_.push_back(facade_->VideoFailEvent().Subscribe([this] { End("failed"); }));
  subscriptions_.push_back(facade_->InterstitialCloseEvent().Subscribe([this] { End("closed"); }));
  subscriptions_.push_back(facade_->InterstitialFailEvent().Subscribe([this] { End("failed"); }));
}

bool ReportedAds::IsRewardedReady(const std::string& placement, bool withCP) {
  const bool ready = facade_->IsRewardedReady(placement, withCP);
  // A line is added for each unready answer, so asking repeatedly repeats the line.
  if (!ready) shown_.push_back("rewarded " + placement + ": none ready");
  return ready;
}

void ReportedAds::ShowRewarded(const std::string& placement) {
  // Must come before the forwarded call: events raised during that call would be ignored while
  // showing_ is empty.
  Begin("rewarded", placement);
  facade_->ShowRewarded(placement);
}

bool ReportedAds::IsInterstitialReady(const std::string& placement) {
  const bool ready = facade_->IsInterstitialReady(placement);
  if (!ready) shown_.push_back("interstitial " + placement + ": none ready");
  return ready;
}

void ReportedAds::ShowInterstitial(const std::string& placement) {
  Begin("interstitial", placement);
  facade_->ShowInterstitial(placement);
}

void ReportedAds::Begin(const std::string& kind, const std::string& placement) {
  // Replaces a show that is still open without writing a line for it. The impression count marks
  // where this show's own impressions start.
  showing_ = Show{kind, placement, mediation_.deliveredImpressions().size(), std::nullopt};
}

void ReportedAds::Displayed() {
  if (!showing_ || showing_->servedBy) return;
  // The mediation network's ad is on the phone's screen while it shows; otherwise the
  // mechanism's cross-promotion ad is the one displayed.
  showing_->servedBy = mediation_.isShowing() ? "" : "cross-promotion (" + CrossPromotionName() + ")";
}

void ReportedAds::End(const std::string& how) {
  if (!showing_) return;
  // Cleared before the line is built, so a second end event for the same show adds nothing.
  const Show show = *std::exchange(showing_, std::nullopt);
  std::string line = show.kind + " " + show.placement + ": ";
  // No value means that no display event came; an empty text means the mediation network, whose
  // name is looked up only at the end.
  if (!show.servedBy) {
    line += "not shown, " + how;
  } else {
    line += "served by " + (show.servedBy->empty() ? MediationName(show) : *show.servedBy) + ", " + how;
  }
  shown_.push_back(line);
}

std::string ReportedAds::MediationName(const Show& show) const {
  mediation_.WaitForImpressions();
  const auto impressions = mediation_.deliveredImpressions();
  std::string network;
  // With 3 impressions before the show and 5 now, entries 3 and 4 are examined. Banners are
  // skipped because they can be delivered during a show, and the last other entry gives the name.
  for (std::size_t i = show.impressionsBefore; i < impressions.size(); ++i) {
    if (impressions[i].adUnit != "banner") network = impressions[i].adNetwork;
  }
  return "the mediation network" + (network.empty() ? std::string() : " (" + network + ")");
}

// Needs an open show, as it reads showing_ unchecked; Displayed makes sure of that. A mechanism or
// ad of another type fails its cast and ends as a question mark.
std::string ReportedAds::CrossPromotionName() const {
  const VEXTA* sdk = VEXTA::Instance();
  if (!sdk) return "?";
  std::shared_ptr<Tessarin::CrossPromo::IAd> ad;
  if (const auto* rewarded = dynamic_cast<const Vexta::RewardedMechanism*>(sdk->rewardedMechanism())) {
    if (showing_->kind == "rewarded") ad = rewarded->cpRewarded();
  }
  if (const auto* interstitial = dynamic_cast<const Vexta::InterstitialMechanism*>(sdk->interstitialMechanism())) {
    if (showing_->kind == "interstitial") ad = interstitial->cpInterstitial();
  }
  const auto webView = std::dynamic_pointer_cast<Tessarin::CrossPromo::WebViewAd>(ad);
  return webView ? webView->currentlyDisplayedAdInfo().promotedAppName : "?";
}

std::vector<std::string> ReportedAds::TakeShown() { return std::exchange(shown_, {}); }

}  // namespace headless
