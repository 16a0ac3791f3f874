/*
 * Plays a scripted more-games page behind a Java class with two static methods. ShowMoreGames ends
 * in Show, which works out the whole run of events at once and posts each with its own delay.
 * Every event goes through SendEvent to the device thread, where Deliver passes it to the listener
 * or lets listener_ hold it. Setting a listener sends the held events down the same path again.
 * mutex_ guards the script, the recorded shows and the listener, and is released before any event
 * is posted or any listener called.
 */
#include "platform/android/device/web_view_more_games.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/android/bridge/java_signature.h"
#include "platform/android/device/web_view_ads.h"

namespace platform::android {

namespace {

constexpr const char* kWhitelistKey = "$whitelist_0$";

// A value that holds no string reads as empty text, so a null host page or content does not stop a
// show.
std::string Text(const JavaValue& value) { return value.stringValue().value_or(std::string()); }

// The product ids of the content JSON's whitelist (", " between them).
std::vector<std::string> Whitelisted(const std::string& contentJson) {
  // With exceptions switched off, malformed text parses to a discarded value, which is no object
  // and so gives an empty list.
  const nlohmann::json content = nlohmann::json::parse(contentJson, nullptr, false);
  if (!content.is_object() || !content.contains(kWhitelistKey) || !content[kWhitelistKey].is_string()) return {};
  std::vector<std::string> ids;
  const std::string list = content[kWhitelistKey].get<std::string>();
  // "a, b" has size 4: the first separator is at 1, which yields "a" and start 3. No further one
  // is found, so end is clamped to 4, "b" is taken, and start 6 ends the loop. Empty pieces are
  // skipped.
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find(", ", start), list.size());
    if (end > start) ids.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return ids;
}

}  // namespace

WebViewMoreGames::WebViewMoreGames(DeviceContext& context) : context_(context) {}

std::vector<JavaClassDefinition> WebViewMoreGames::Definitions() {
  // The handlers below capture this, so the object has to outlive every use of the returned
  // definitions.
  JavaClassDefinition page(kWebViewMoreGamesClass);
  const std::string strings3 = std::string("(") + kStringDescriptor + kStringDescriptor + kStringDescriptor + ")V";
  page.AddStaticMethod("ShowMoreGames", strings3,
                       [this](const JavaArgs& args) {
                         Show(args);
                         return JavaValue();
                       })
      .AddStaticMethod("SetAdEventListener", "(" + DescriptorOf(kWebViewAdListenerInterface) + ")V",
                       [this](const JavaArgs& args) {
                         std::vector<HeldListener::Event> held;
                         {
                           std::lock_guard lock(mutex_);
                           held = listener_.Set(args[0]);
                         }
                         // The events are posted after the lock is dropped, with no delay, and
                         // look the listener up again when Deliver runs.
                         for (HeldListener::Event& event : held) {
                           SendEvent(std::move(event.adId), std::move(event.eventId), std::move(event.data));
                         }
                         return JavaValue();
                       });
  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(std::move(page));
  return definitions;
}

// With the default script, "shown" comes at 300 ms, "impression" at 301, a tap at 301 + 2500 =
// 2801 and "hidden" at 5301. Without closeAfter the tap shares the impression's delay and no
// "hidden" is sent.
void WebViewMoreGames::Show(const JavaArgs& args) {
  RequireNonNull(args[0], "ad id");
  MoreGamesPageShow show{Text(args[0]), Text(args[1]), Text(args[2])};
  MoreGamesPageScript s;
  {
    std::lock_guard lock(mutex_);
    // A copy, so that a script changed during the show cannot mix two scripts' values.
    s = script_;
    std::error_code error;
    // The error_code overload reports a path that cannot be examined as false instead of throwing.
    show.displays = s.displays.value_or(!show.hostPagePath.empty() && std::filesystem::is_regular_file(show.hostPagePath, error));
    shows_.push_back(show);
  }
  SendEvent(show.adId, "shown", show.displays ? "True" : "False", s.loadTime);
  if (!show.displays) return;

  const std::vector<std::string> installed = Whitelisted(show.contentJson);
  nlohmann::json listed = nlohmann::json::array();
  for (const std::string& product : s.products) {
    if (std::find(installed.begin(), installed.end(), product) == installed.end()) listed.push_back(product);
  }
  // The extra millisecond puts the impression after "shown".
  const std::chrono::milliseconds up = s.loadTime + std::chrono::milliseconds(1);
  SendEvent(show.adId, "impression", nlohmann::json{{"type", "impression"}, {"platformIds", listed}}.dump(), up);
  const std::chrono::milliseconds stay = s.closeAfter.value_or(std::chrono::milliseconds(0));
  if (s.tappedProduct) {
    SendEvent(show.adId, "click", nlohmann::json{{"type", "click"}, {"platformId", *s.tappedProduct}}.dump(),
              up + stay / 2);
  }
  if (s.closeAfter) SendEvent(show.adId, "hidden", "", up + stay);
}

void WebViewMoreGames::SendEvent(std::string adId, std::string eventId, std::string data,
                                 std::chrono::milliseconds delay) {
  // The texts are moved into the task because it runs after this call has returned; this must
  // still be alive then.
  context_.thread().Post(
      [this, adId = std::move(adId), eventId = std::move(eventId), data = std::move(data)] {
        Deliver(adId, eventId, data);
      },
      delay);
}

void WebViewMoreGames::Deliver(const std::string& adId, const std::string& eventId, const std::string& data) {
  JavaValue listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_.TakeOrHold({adId, eventId, data});
  }
  // Null means the event was held. Otherwise the lock is already released, so a listener may call
  // back into ShowMoreGames or SetAdEventListener, which take it themselves.
  if (listener.isNull()) return;
  context_.CallListener(listener, kWebViewAdListenerMethod,
                        {JavaValue::String(adId), JavaValue::String(eventId), JavaValue::String(data)});
}

std::vector<MoreGamesPageShow> WebViewMoreGames::shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

bool WebViewMoreGames::hasListener() const {
  std::lock_guard lock(mutex_);
  return listener_.isSet();
}

}  // namespace platform::android
