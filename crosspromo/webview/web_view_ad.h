#pragma once

#include <memory>
#include <string>

#include "crosspromo/service/ad_unit.h"
#include "crosspromo/service/displayed_ad_info.h"
#include "crosspromo/service/i_ad.h"
#include "engine/core/event.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

class CrossPromoService;

// What the three web-view ads (Banner, Interstitial, Rewarded) share: the offer's identifier,
// its local host page and content file, its record, the IAd events, the show flow, the
// display result, the click dispatch and the once-only impression.
//
// An ad is made by its unit's controller for one offer, shown once by its holder and kept in
// the controller's map until its Java side reports it gone. isDestroyed is set by Destroy, by
// a completed hide (interstitial, rewarded) and by the banner's "override" event; a destroyed
// ad refuses Show but still takes events and clicks. impressionTracked is set by the first
// Impress. Everything here runs on the main thread (the controllers hand Java's events there).
class WebViewAd : public IAd, public std::enable_shared_from_this<WebViewAd> {
 public:
  static constexpr const char* DisposedError =
      "This ad is disposed and should no longer be used. Request new ad through the service.";
  static constexpr const char* ClickError = "[CP] Exception during click.\n{0}";
  static constexpr const char* JavaShowError = "[CP] The web view could not show the ad {0}.\n{1}";

  // An ad of `unit` with the service's id `identifier`, its downloaded host page and content, and
  // its record.
  WebViewAd(AdUnit unit, std::weak_ptr<CrossPromoService> service, std::string identifier,
            std::string localHostAssetUrl, std::string localContentAssetUrl, DisplayedAdInfo info);

  engine::Event<>& Shown() override { return shown_; }
  engine::Event<>& Hidden() override { return hidden_; }
  engine::Event<>& ShowFailed() override { return showFailed_; }
  engine::Event<>& Clicked() override { return clicked_; }

  // Hands the host page and its display content to the unit's Java class with a new listener
  // proxy. A destroyed ad reports an InvalidOperationException through the exceptions switch
  // (thrown or logged) and shows nothing; a Java call that fails is logged and raises
  // ShowFailed.
  void Show() final;
  // The click dispatch of the service with this ad's record; its result's `tracked` becomes
  // the record's alreadyClicked, then Clicked is raised. An error is logged and raises
  // nothing. It goes on asynchronously.
  void Click() override;
  // Reports the impression to the service (which also advances the queue), once per ad.
  void Impress() final;

  // The page's "shown" answer: displayed → Impress, then Shown; not displayed → ShowFailed.
  void OnDisplayResult(bool displayed);

  // Its unit and id, its local files, its record, whether it has been destroyed and whether its
  // impression was reported.
  AdUnit unit() const { return unit_; }
  const std::string& identifier() const { return identifier_; }
  const std::string& localHostAssetUrl() const { return localHostAssetUrl_; }
  const std::string& localContentAssetUrl() const { return localContentAssetUrl_; }
  const DisplayedAdInfo& currentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
  bool isDestroyed() const { return isDestroyed_; }
  bool impressionTracked() const { return impressionTracked_; }

 protected:
  // The first words of the show message ("[CP] Show banner with id ").
  virtual const char* ShowMessagePrefix() const = 0;
  // Whether the display content carries the video-pause call.
  virtual bool PausesVideo() const = 0;
  // The unit's Java calls of a show.
  virtual void CallJavaShow(const std::string& displayContent) = 0;

  void MarkDestroyed() { isDestroyed_ = true; }
  // Calls `complete` one frame from now, through a sequence of the frame host; without a
  // frame host it is called at once (with a warning).
  void AfterOneFrame(std::function<void()> complete);

  engine::Event<> shown_;
  engine::Event<> hidden_;
  engine::Event<> showFailed_;
  engine::Event<> clicked_;

 private:
  Utility::Task<bool> DispatchClick();

  const AdUnit unit_;
  const std::weak_ptr<CrossPromoService> service_;
  const std::string identifier_;
  const std::string localHostAssetUrl_;
  const std::string localContentAssetUrl_;
  DisplayedAdInfo currentlyDisplayedAdInfo_;
  bool isDestroyed_ = false;        // set by Destroy, a completed hide or "override"; never cleared
  bool impressionTracked_ = false;  // set by the first Impress; never cleared
};

}  // namespace Tessarin::CrossPromo
