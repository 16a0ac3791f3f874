#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/device_context.h"
#include "platform/android/device/held_listener.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

inline constexpr const char* kWebViewMoreGamesClass = "com.quorvan.crosspromotion.WebViewMoreGames";

// One page the more-games class was asked to open, and whether it could display.
struct MoreGamesPageShow {
  std::string adId;
  std::string hostPagePath;
  std::string contentJson;
  bool displays = false;
};

struct MoreGamesPageScript {
  // From the open call to the page's "shown".
  std::chrono::milliseconds loadTime{300};
  // Nothing: the page displays when its host page is a file; else the forced answer.
  std::optional<bool> displays;
  // The products the page lists, as it reports them shown ("impression") once it is up; those
  // the content JSON's "$whitelist_0$" names (installed apps) are left out.
  std::vector<std::string> products;
  // The product the person taps, halfway to the close; nothing: no tap.
  std::optional<std::string> tappedProduct;
  // How long the person looks at the page before closing it ("hidden"); nothing: never.
  std::optional<std::chrono::milliseconds> closeAfter = std::chrono::milliseconds(5000);
};

// The publisher's Java more-games page class, as the phone runs it: "ShowMoreGames(id, host,
// content)" opens the page and "SetAdEventListener(listener)" keeps the listener it reports to,
// on the device thread, OnAdEventReceived(adId, eventId, data) with the listener set when the
// event is sent: after the load time "shown" ("True" or "False"), then for a page that is up
// "impression" ({"type", "platformIds"}), the person's "click" ({"type", "platformId"}) and
// "hidden". Every call is recorded by the Java runtime; shows() keeps them with their outcome.
// The listener interface is the web-view ads' one, defined by WebViewAds.
class WebViewMoreGames : public Scripted<MoreGamesPageScript> {
 public:
  // Answers through `context`, which outlives it.
  explicit WebViewMoreGames(DeviceContext& context);

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

  // Every page show with its outcome, oldest first, and whether a listener is set; any thread.
  std::vector<MoreGamesPageShow> shows() const;
  bool hasListener() const;
  // Sends one event to the listener on the device thread, `delay` of device time from now.
  void SendEvent(std::string adId, std::string eventId, std::string data, std::chrono::milliseconds delay = {});

 private:
  void Show(const JavaArgs& args);
  void Deliver(const std::string& adId, const std::string& eventId, const std::string& data);

  DeviceContext& context_;
  HeldListener listener_;                    // guarded by mutex_
  std::vector<MoreGamesPageShow> shows_;    // guarded by mutex_
};

}  // namespace platform::android
