#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/more_games/cross_promo_analytics.h"
#include "crosspromo/more_games/cross_promo_click_target.h"
#include "crosspromo/more_games/i_more_games_controller.h"
#include "crosspromo/service/i_ad_unit_controller.h"

namespace Tessarin::CrossPromo {

class CrossPromoService;
class IClickTargetHandler;
class MoreGames;

// The controller of the more-games page. A source feeds it the page data (SetMoreGamesData):
// it downloads the host page once per feed and, from then on, hands out one page ad at a time;
// the page ad's Show opens the page through the phone's web-view class, and the page's events
// (HandleAdEvent, on the main thread) raise the ad's events and run the click and impression
// handling of the products over a DefaultMoreGamesClickTargetHandler (a new one with every page
// ad). Every failure is logged and leaves the page unavailable or drops the event.
//
// The Java contract (class "com.quorvan.crosspromotion.WebViewMoreGames", static methods,
// called in this order each time the page opens): "ShowMoreGames"(ad id, host page path,
// content JSON), then "SetAdEventListener"(listener).
class MoreGamesController final : public IAdUnitController,
                                  public IMoreGamesController,
                                  public std::enable_shared_from_this<MoreGamesController> {
 public:
  static constexpr const char* JavaClassName = "com.quorvan.crosspromotion.WebViewMoreGames";
  static constexpr const char* ShowMethod = "ShowMoreGames";
  static constexpr const char* SetListenerMethod = "SetAdEventListener";
  static constexpr const char* WhitelistKey = "$whitelist_0$";
  static constexpr const char* Preamble = "[MoreGamesController] ";
  static constexpr const char* NullMapsError = "{0} Null click dictionary received ";
  static constexpr const char* EmptyUrlError = "{0} empty content url !";
  static constexpr const char* DownloadedMessage = "{0} successfully downloaded html {1}";
  static constexpr const char* DownloadError = "{0} Could not download asset {1} with error {2} status code {3}";
  static constexpr const char* NotAvailableMessage =
      "{0} hostHtmlLocalPath is null, MoreGames is not available, this can happen if MoreGames  queue failed to "
      "download, or if MoreGames are disabled in the waterfall source (check if UseMoreGames is true)";
  static constexpr const char* NoCurrentAdError = "{0} currentAd==null";
  static constexpr const char* NotDownloadedError = "{0} Asset not downloaded, aborting";
  static constexpr const char* OpeningMessage = "{0} Opening MoreGames, about to Call native, path={1}";
  static constexpr const char* ContentMessage = "{0} Transfer content {1}";
  static constexpr const char* JavaError = "{0} The page could not be opened: {1}";
  static constexpr const char* CallbackMessage = "{0} More Games callback eventId:{1} data:{2}  adId:{3} ";
  static constexpr const char* ShownMessage = "{0} Shown with result of  {1}";
  static constexpr const char* InvokingShownMessage = "MoreGames invoking shown {0}";
  static constexpr const char* InvokingShowFailedMessage = "MoreGames invoking show failed {0}";
  static constexpr const char* ShownParseError = "shown error parsing parameter {0}";
  static constexpr const char* HiddenMessage = "{0} OnHidden isTemporaryHide= {1}";
  static constexpr const char* InvokingHiddenMessage = "MoreGames invoking hidden {0}";
  static constexpr const char* ClickMessage = "{0} click {1} ";
  static constexpr const char* ImpressionMessage = "{0} impression {1} ";
  static constexpr const char* UnreadableCallbackError = "{0} error deserializing callback data {1}";
  static constexpr const char* NoAnalyticsError = "{0} no analytics data";
  static constexpr const char* AwaitClickMessage = "{0} will await HandleClick {1}";
  static constexpr const char* ClickHandlingError = "{0} {1} during click handling: {2} (product {3})";
  static constexpr const char* NoTargetError = "{0} Could not find analytics or click target for {1}";
  static constexpr const char* NoImpressionAnalyticsError = "{0} No analytics data to use, aborting";
  static constexpr const char* ImpressionCountMessage = "{0} impression data count = {1} first item {2}";
  static constexpr const char* ImpressionHandlingError = "{0} {1} during impression tracking: {2} (product {3})";
  static constexpr const char* NoProductAnalyticsError = "{0} could not find analytics data for {1}";
  static constexpr const char* UnknownEventError = "{0} Unrecognized More Games event {1} for ad {2} with data {3}";

  explicit MoreGamesController(CrossPromoService& service) : service_(service) {}

  // The controller the page's events reach: set by Initialize, cleared by Deinitialize.
  static std::shared_ptr<MoreGamesController> controller() { return live_.lock(); }

  // True once the host page has been downloaded, for any placement.
  bool IsAvailable() const override { return !hostHtmlLocalPath_.empty(); }
  bool IsAdAvailableForPlacement(const std::string&) override { return IsAvailable(); }
  void Initialize() override;
  void Deinitialize() override;
  // The page ad (the same one until the page closes), or null while the page is not available.
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  // Page data comes through SetMoreGamesData only.
  void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
  void AdvanceQueue(const std::string&) override {}

  // Keeps the maps and downloads the host page (over https) as a temporary resource of the
  // asset service. A missing map, an empty address or no asset service is logged or ignored.
  void SetMoreGamesData(const std::string& contentUrl, const std::map<std::string, CrossPromoClickTarget>* clickTargets,
                        const std::map<std::string, CrossPromoAnalytics>* analytics) override;
  // Opens the page of the current page ad through Java.
  void ShowMoreGames();

  // An event of the page, on the main thread; ignored when no controller is live.
  static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

  // The downloaded host page (empty until it arrives) and the page ad handed out (null before the
  // first GetAdForPlacement).
  const std::string& hostHtmlLocalPath() const { return hostHtmlLocalPath_; }
  const std::shared_ptr<MoreGames>& currentAd() const { return currentAd_; }
  // The content JSON handed to the page: the products the filter rejects (the installed ones).
  std::string ContentJson() const;

 private:
  void OnShown(const std::string& data);
  void OnHidden();
  void OnClick(const std::string& data);
  void OnImpression(const std::string& data);

  CrossPromoService& service_;
  std::string hostHtmlLocalPath_;  // empty until the download succeeds
  std::map<std::string, CrossPromoClickTarget> clickTargets_;
  std::map<std::string, CrossPromoAnalytics> analytics_;
  std::shared_ptr<IClickTargetHandler> clickTargetHandler_;  // a new one with every page ad
  std::shared_ptr<MoreGames> currentAd_;                      // until its page closes
  static inline std::weak_ptr<MoreGamesController> live_;
};

}  // namespace Tessarin::CrossPromo
