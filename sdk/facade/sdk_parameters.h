#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Vexta {

// Where a key of the SDK's parameters is looked up.
enum class ParameterLookup {
  Local,            // the shipped property list only
  RemoteElseLocal,  // the loaded remote value when it is not empty, else the property list
  RemoteOnly,       // the loaded remote configuration only
};

// How a switch reads its text.
enum class SwitchRule {
  NotASwitch,
  ExactlyTrue,    // on for "TRUE" only
  TrueAnyCase,    // on for "TRUE" in any letter case
  OnUnlessFalse,  // off for "FALSE" in any letter case, else on
};

// One key the SDK reads: its lookup, how a switch of it reads, and the text it reads as when
// the lookup finds nothing or an empty value.
struct SdkParameter {
  std::string_view key;
  ParameterLookup lookup;
  SwitchRule rule;
  std::string_view whenAbsent;
};

// Every key of the SDK's parameters.
namespace SdkParameters {
using enum ParameterLookup;
using enum SwitchRule;
// The app's identifier at the revenue server.
inline constexpr SdkParameter AppId{"appId", Local, NotASwitch, ""};
// The attribution's application id and developer key; attribution cannot start without them.
inline constexpr SdkParameter AppsFlyerAppId{"AppsFlyer_appId", Local, NotASwitch, ""};
inline constexpr SdkParameter AppsFlyerDevKey{"AppsFlyer_devKey", Local, NotASwitch, ""};
// Attribution starts only after a custom user id.
inline constexpr SdkParameter UseCustomUserId{"USE_CUSTOM_USER_ID", Local, TrueAnyCase, "FALSE"};
// The mediation app key.
inline constexpr SdkParameter IronSourceId{"IronSource_id", Local, NotASwitch, ""};
// Ads initialization waits for the first remote-configuration result.
inline constexpr SdkParameter InitializeAfterRemoteConfig{"initialize_after_remote_config", Local, ExactlyTrue,
                                                          "FALSE"};
// Ads initialization waits for the attribution result.
inline constexpr SdkParameter WaitForDeeplink{"wait_for_deeplink", Local, ExactlyTrue, "FALSE"};
// Seconds of the first session's wait; the second spelling is read when the first is absent.
inline constexpr SdkParameter DeeplinkWaitTime{"deeplink_wait_time", Local, NotASwitch, "6"};
inline constexpr SdkParameter DeeplingWaitTime{"deepling_wait_time", Local, NotASwitch, "6"};
// The provider does not load interstitials by itself.
inline constexpr SdkParameter ManualInterstitialCaching{"manual_interstitial_caching", Local, ExactlyTrue, "FALSE"};
// The tester overlay.
inline constexpr SdkParameter TesterGuiOn{"TESTER_GUI_ON", RemoteElseLocal, ExactlyTrue, "FALSE"};
// Review mode asks for the advertising-identifier consent.
inline constexpr SdkParameter ShowIdfaPopup{"VEXTA_SHOW_IDFA_POPUP", RemoteElseLocal, OnUnlessFalse, "TRUE"};
// Cross-promotion rules of interstitials, rewarded ads and the banner.
inline constexpr SdkParameter CpInterstitialPossibleFirst{"CpInterstitialPossibleFirst", RemoteElseLocal,
                                                          ExactlyTrue, "FALSE"};
inline constexpr SdkParameter YarvInterstitialInterval{"YarvInterstitialInterval", RemoteElseLocal, NotASwitch, "0"};
inline constexpr SdkParameter YarvInterstitialMaxNumber{"YarvInterstitialMaxNumber", RemoteElseLocal, NotASwitch,
                                                        "-1"};
inline constexpr SdkParameter CpRewardedPossibleFirst{"CpRewardedPossibleFirst", RemoteElseLocal, ExactlyTrue,
                                                      "FALSE"};
inline constexpr SdkParameter YarvRewardedInterval{"YarvRewardedInterval", RemoteElseLocal, NotASwitch, "0"};
inline constexpr SdkParameter YarvRewardedMaxNumber{"YarvRewardedMaxNumber", RemoteElseLocal, NotASwitch, "-1"};
inline constexpr SdkParameter BannerRefreshTime{"BannerRefreshTime", RemoteElseLocal, NotASwitch, "20"};
inline constexpr SdkParameter YarvBannerInterval{"YarvBannerInterval", RemoteElseLocal, NotASwitch, "0"};
// Seconds a full-screen ad may stay up without reporting its close or a failure before the
// pacing mechanism ends it as a failure, so the game is never left paused.
inline constexpr SdkParameter FullscreenAdTimeout{"fullscreen_ad_timeout_seconds", Local, NotASwitch, "120"};
// Mediation: the test suite, three custom segments and the impression upload switch.
inline constexpr SdkParameter IsTestSuiteOn{"IS_TEST_SUITE_ON", RemoteElseLocal, TrueAnyCase, "FALSE"};
inline constexpr SdkParameter CustomSegmentName1{"ironsource_custom_segment_name_1", RemoteElseLocal, NotASwitch, ""};
inline constexpr SdkParameter CustomSegmentName2{"ironsource_custom_segment_name_2", RemoteElseLocal, NotASwitch, ""};
inline constexpr SdkParameter CustomSegmentName3{"ironsource_custom_segment_name_3", RemoteElseLocal, NotASwitch, ""};
inline constexpr SdkParameter CustomSegmentValue1{"ironsource_custom_segment_value_1", RemoteElseLocal, NotASwitch,
                                                  ""};
inline constexpr SdkParameter CustomSegmentValue2{"ironsource_custom_segment_value_2", RemoteElseLocal, NotASwitch,
                                                  ""};
inline constexpr SdkParameter CustomSegmentValue3{"ironsource_custom_segment_value_3", RemoteElseLocal, NotASwitch,
                                                  ""};
inline constexpr SdkParameter DisableSendingImpressionDataIS{"VEXTA_DISABLE_SENDING_IMPRESSION_DATA_IS",
                                                             RemoteElseLocal, ExactlyTrue, "FALSE"};
// Revenue events and their source lists.
inline constexpr SdkParameter FbTrackingAdImpression{"FB_TRACKING_AD_IMPRESSION", RemoteOnly, TrueAnyCase, "FALSE"};
inline constexpr SdkParameter FbTrackingImpression{"FB_TRACKING_IMPRESSION", RemoteOnly, TrueAnyCase, "FALSE"};
inline constexpr SdkParameter AfTrackingImpression{"AF_TRACKING_IMPRESSION", RemoteOnly, TrueAnyCase, "FALSE"};
inline constexpr SdkParameter FbRevenueWhitelist{"FB_REVENUE_WHITELIST", RemoteOnly, NotASwitch, ""};
inline constexpr SdkParameter FbRevenueBlacklist{"FB_REVENUE_BLACKLIST", RemoteOnly, NotASwitch, ""};
inline constexpr SdkParameter AfRevenueWhitelist{"AF_REVENUE_WHITELIST", RemoteOnly, NotASwitch, ""};
inline constexpr SdkParameter AfRevenueBlacklist{"AF_REVENUE_BLACKLIST", RemoteOnly, NotASwitch, ""};
// Attribution starts without consent (the user anonymized).
inline constexpr SdkParameter AfQdOneTimeOptOut{"AF_QD_ONE_TIME_OPT_OUT", RemoteOnly, TrueAnyCase, "FALSE"};

inline constexpr std::array All{
    AppId, AppsFlyerAppId, AppsFlyerDevKey, UseCustomUserId, IronSourceId, InitializeAfterRemoteConfig,
    WaitForDeeplink, DeeplinkWaitTime, DeeplingWaitTime, ManualInterstitialCaching, TesterGuiOn, ShowIdfaPopup,
    CpInterstitialPossibleFirst, YarvInterstitialInterval, YarvInterstitialMaxNumber, CpRewardedPossibleFirst,
    YarvRewardedInterval, YarvRewardedMaxNumber, BannerRefreshTime, YarvBannerInterval, FullscreenAdTimeout, IsTestSuiteOn,
    CustomSegmentName1, CustomSegmentName2, CustomSegmentName3, CustomSegmentValue1, CustomSegmentValue2,
    CustomSegmentValue3, DisableSendingImpressionDataIS, FbTrackingAdImpression, FbTrackingImpression,
    AfTrackingImpression, FbRevenueWhitelist, FbRevenueBlacklist, AfRevenueWhitelist, AfRevenueBlacklist,
    AfQdOneTimeOptOut};
}  // namespace SdkParameters

// Whether `text` turns a switch of `rule` on; false for a key that is not a switch.
bool IsSwitchOn(SwitchRule rule, std::string_view text);
// `text` as a number in invariant form (blanks around it and a leading "+" allowed); none when
// it is not one.
std::optional<double> TryParseNumber(std::string_view text);
// `text` as a whole number, as TryParseNumber; none when it is not one or does not fit.
std::optional<int> TryParseInteger(std::string_view text);
// `text` as a number in invariant form (blanks around it and a leading "+" allowed); `fallback`
// when it is not one.
double ParseNumberOr(std::string_view text, double fallback);
// `text` as a whole number (blanks around it and a leading "+" allowed); `fallback` when it is
// not one or does not fit.
int ParseIntegerOr(std::string_view text, int fallback);
// ASCII upper case, as the SDK compares its switch texts.
std::string ToUpperInvariant(std::string_view text);

}  // namespace Vexta
