#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/device_context.h"
#include "platform/android/device/held_listener.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

inline constexpr const char* kWebViewBannerClass = "com.quorvan.crosspromotion.WebViewBanner";
inline constexpr const char* kWebViewInterstitialClass = "com.quorvan.crosspromotion.WebViewInterstitial";
inline constexpr const char* kWebViewRewardedClass = "com.quorvan.crosspromotion.WebViewRewarded";
inline constexpr const char* kWebViewAdListenerInterface = "com.quorvan.crosspromotion.WebViewAdEventListener";
inline constexpr const char* kWebViewAdListenerMethod = "OnAdEventReceived";

enum class WebViewKind { Banner = 0, Interstitial = 1, Rewarded = 2 };

// One show call a web-view class received, and whether its page could display.
struct WebViewShow {
  WebViewKind kind;
  std::string adId;
  std::string hostPagePath;
  std::string displayContent;
  bool displays = false;
  double calledAt = 0;  // unscaled engine time of the show call
};

// The person in front of a full-screen web-view ad, from the moment its page is up.
struct WebViewUser {
  // How long the person looks at the ad before closing it; nothing: never (a test sends the
  // close itself).
  std::optional<std::chrono::milliseconds> closeAfter = std::chrono::milliseconds(5000);
  bool clicks = false;       // taps the ad once, halfway to the close
  bool watchesToEnd = true;  // a rewarded ad closes with its reward earned ("true")
  // The event a rewarded page reports its close with: "hidden" or "OnAdHidden".
  std::string rewardedCloseEvent = "hidden";
};

struct WebViewAdsScript {
  // From a show call to the page's "shown".
  std::chrono::milliseconds loadTime{300};
  // Nothing: a page displays when its host page exists and the display content's
  // "$asset_path_0$" names a file:// path that exists; else the forced answer.
  std::optional<bool> displays;
  WebViewUser user;
};

// The publisher's three Java web-view ad classes, as the phone runs them. Each keeps the
// listener of its last static "SetAdEventListener" and reports to it, on the device thread,
// OnAdEventReceived(adId, eventId, data) with the listener set when the event is sent:
// - "ShowBanner(id, host, content)": "override" for a banner still loaded under another id,
//   then after the load time "shown" ("true" or "false"); "HideBanner": "hidden" for the
//   loaded banner; "UnloadBanner": "unloaded" for it, and it is gone.
// - "ShowInterstitial"/"ShowRewarded(id, host, content)": after the load time "shown"; a page
//   that is up is then closed by the simulated user (WebViewUser): "click", then "hidden"
//   (rewarded: with "true" or "false", or as "OnAdHidden"). A show while an ad of the class
//   is up does not display.
// Every call is recorded by the Java runtime; shows() keeps them with their outcome.
class WebViewAds : public Scripted<WebViewAdsScript> {
 public:
  // Answers through `context`, which outlives it.
  explicit WebViewAds(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // Every show call with its outcome, oldest first; any thread.
  std::vector<WebViewShow> shows() const;
  // The ad of the class that is up (a banner: loaded) and its identifier; empty when none.
  std::string onScreen(WebViewKind kind) const;
  bool hasListener(WebViewKind kind) const;

  // The person closes the full-screen ad of `kind` that is up: it goes off the screen and the
  // page reports "hidden" (a rewarded page with "true" when `watchedToEnd`, else "false");
  // false when none is up.
  bool UserCloses(WebViewKind kind, bool watchedToEnd);
  // The show call of the ad with `adId`; none when the class had none.
  std::optional<WebViewShow> showOf(const std::string& adId) const;

  // Sends one event to the class's listener on the device thread, `delay` of device time from
  // now, as the page would.
  void SendEvent(WebViewKind kind, std::string adId, std::string eventId, std::string data,
                 std::chrono::milliseconds delay = {});

 private:
  struct Slot {
    HeldListener listener;
    std::string onScreen;
    std::uint64_t showing = 0;  // counts shows, so that a stale close finds another ad up
  };

  JavaClassDefinition Definition(WebViewKind kind, const char* className, const char* showMethod);
  void Show(WebViewKind kind, const JavaArgs& args);
  void ScheduleUser(WebViewKind kind, const std::string& adId, std::uint64_t showing,
                    std::chrono::milliseconds from, const WebViewUser& user);
  void HideBanner();
  void UnloadBanner();
  // On the device thread: the event to the listener set by then, or held until one is set.
  void Deliver(WebViewKind kind, const std::string& adId, const std::string& eventId, const std::string& data);

  DeviceContext& context_;
  std::array<Slot, 3> slots_;     // guarded by mutex_, by WebViewKind
  std::vector<WebViewShow> shows_;  // guarded by mutex_
};

}  // namespace platform::android
