#pragma once

// The Java contract of the publisher's web-view ad classes: static methods, all arguments
// Strings but the listener (an AndroidCallbackHandler).
namespace Tessarin::CrossPromo::WebViewJava {

inline constexpr const char* BannerClass = "com.quorvan.crosspromotion.WebViewBanner";
inline constexpr const char* InterstitialClass = "com.quorvan.crosspromotion.WebViewInterstitial";
inline constexpr const char* RewardedClass = "com.quorvan.crosspromotion.WebViewRewarded";

inline constexpr const char* SetAdEventListener = "SetAdEventListener";  // (listener)
inline constexpr const char* ShowBanner = "ShowBanner";                  // (id, host page path, display content)
inline constexpr const char* HideBanner = "HideBanner";                  // ()
inline constexpr const char* UnloadBanner = "UnloadBanner";              // ()
inline constexpr const char* ShowInterstitial = "ShowInterstitial";      // (id, host page path, display content)
inline constexpr const char* ShowRewarded = "ShowRewarded";              // (id, host page path, display content)

// The events the pages report (OnAdEventReceived's second argument).
inline constexpr const char* ShownEvent = "shown";        // data: whether the page displayed
inline constexpr const char* ClickEvent = "click";
inline constexpr const char* HiddenEvent = "hidden";      // rewarded data: whether the reward was earned
inline constexpr const char* AdHiddenEvent = "OnAdHidden";  // rewarded only, as "hidden"
inline constexpr const char* OverrideEvent = "override";  // banner: another banner replaced this one
inline constexpr const char* UnloadedEvent = "unloaded";  // banner: the banner is gone

}  // namespace Tessarin::CrossPromo::WebViewJava
