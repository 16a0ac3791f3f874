/*
 * Plays the three Java web-view ad classes: it decides whether a shown page would display, tracks
 * which ad is up per kind, and reports events to the listener of that kind. A show call updates
 * the kind's slot at once, then posts "shown" and the simulated user's actions to the device
 * thread with delays. Events pass through Deliver, which looks the listener up at that moment or
 * has the event held until one is set. The script, slots and show records share one non-recursive
 * mutex, which is released before anything is posted or a listener is called.
 */
#include "platform/android/device/web_view_ads.h"

#include "engine/core/time.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/android/bridge/java_signature.h"

namespace platform::android {

namespace {

constexpr const char* kAssetPathKey = "$asset_path_0$";
constexpr std::string_view kFileScheme = "file://";

// The enum values 0 to 2 index the three slots directly, so a new kind also needs a larger array.
std::size_t IndexOf(WebViewKind kind) { return static_cast<std::size_t>(kind); }

// A null Java string becomes an empty one, so later code needs no null case.
std::string Text(const JavaValue& value) { return value.stringValue().value_or(std::string()); }

bool IsFile(const std::string& path) {
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Whether a web view can display the page: its host page is a file and the content it names
// is a file too.
bool PageDisplays(const std::string& hostPagePath, const std::string& displayContent) {
  if (!IsFile(hostPagePath)) return false;
  // With exceptions switched off, malformed JSON gives a discarded value, which the is_object test
  // below turns away.
  const nlohmann::json content = nlohmann::json::parse(displayContent, nullptr, false);
  // The key is tested before it is read, because operator[] on a const JSON object requires the
  // key to exist.
  if (!content.is_object() || !content.contains(kAssetPathKey) || !content[kAssetPathKey].is_string()) return false;
  const std::string asset = content[kAssetPathKey].get<std::string>();
  return asset.starts_with(kFileScheme) && IsFile(asset.substr(kFileScheme.size()));
}

}  // namespace

WebViewAds::WebViewAds(DeviceContext& context) : context_(context) {}

JavaClassDefinition WebViewAds::Definition(WebViewKind kind, const char* className, const char* showMethod) {
  JavaClassDefinition definition(className);
  const std::string strings3 = std::string("(") + kStringDescriptor + kStringDescriptor + kStringDescriptor + ")V";
  definition
      .AddStaticMethod("SetAdEventListener", "(" + DescriptorOf(kWebViewAdListenerInterface) + ")V",
                       [this, kind](const JavaArgs& args) {
                         std::vector<HeldListener::Event> held;
                         {
                           std::lock_guard lock(mutex_);
                           held = slots_[IndexOf(kind)].listener.Set(args[0]);
                         }
                         // Events held while there was no listener are posted again in the order
                         // Set returned them. This happens outside the lock and through the device
                         // thread, so the listener is not called from within SetAdEventListener.
                         for (HeldListener::Event& event : held) {
                           SendEvent(kind, std::move(event.adId), std::move(event.eventId), std::move(event.data));
                         }
                         return JavaValue();
                       })
      .AddStaticMethod(showMethod, strings3, [this, kind](const JavaArgs& args) {
        Show(kind, args);
        return JavaValue();
      });
  return definition;
}

std::vector<JavaClassDefinition> WebViewAds::Definitions() {
  JavaClassDefinition banner = Definition(WebViewKind::Banner, kWebViewBannerClass, "ShowBanner");
  banner
      .AddStaticMethod("HideBanner", "()V",
                       [this](const JavaArgs&) {
                         HideBanner();
                         return JavaValue();
                       })
      .AddStaticMethod("UnloadBanner", "()V", [this](const JavaArgs&) {
        UnloadBanner();
        return JavaValue();
      });

  std::vector<JavaClassDefinition> definitions;
  definitions.push_back(JavaClassDefinition::Interface(kWebViewAdListenerInterface));
  definitions.push_back(std::move(banner));
  definitions.push_back(Definition(WebViewKind::Interstitial, kWebViewInterstitialClass, "ShowInterstitial"));
  definitions.push_back(Definition(WebViewKind::Rewarded, kWebViewRewardedClass, "ShowRewarded"));
  return definitions;
}

void WebViewAds::Show(WebViewKind kind, const JavaArgs& args) {
  // Only the ad id must be non-null. A null host page or content is read as empty, which fails the
  // page check unless the script forces an answer.
  RequireNonNull(args[0], "ad id");
  WebViewShow show{kind, Text(args[0]), Text(args[1]), Text(args[2])};
  show.calledAt = engine::Time::unscaledTime();
  WebViewAdsScript s;
  std::string replaced;
  std::uint64_t showing = 0;
  {
    std::lock_guard lock(mutex_);
    // Read directly, since script() would lock the mutex already held here.
    s = script_;
    Slot& slot = slots_[IndexOf(kind)];
    // A full-screen ad blocks another of its own kind, and this outranks a forced answer in the
    // script. A banner is replaced instead.
    const bool busy = kind != WebViewKind::Banner && !slot.onScreen.empty();
    show.displays = !busy && s.displays.value_or(PageDisplays(show.hostPagePath, show.displayContent));
    // With banner A loaded, showing B stores "A" here and leads to an "override" for A. Showing A
    // again, or having no banner loaded, leaves this empty and sends nothing.
    if (kind == WebViewKind::Banner && slot.onScreen != show.adId) replaced = slot.onScreen;
    // A full-screen show that fails leaves the slot alone, so the ad already up stays up. A banner
    // show that fails empties it, as the old banner is gone either way.
    if (show.displays || kind == WebViewKind::Banner) {
      // The ad counts as up from the show call on, not from its "shown" event, so a second show
      // during the load time already finds the slot taken.
      slot.onScreen = show.displays ? show.adId : std::string();
      showing = ++slot.showing;
    }
    shows_.push_back(show);
  }
  if (!replaced.empty()) SendEvent(kind, replaced, "override", "");
  SendEvent(kind, show.adId, "shown", show.displays ? "true" : "false", s.loadTime);
  if (show.displays && kind != WebViewKind::Banner) ScheduleUser(kind, show.adId, showing, s.loadTime, s.user);
}

// Posts what the simulated user does, counted from the moment the page is up. With the default
// load time of 300 ms and close after 5000 ms, "shown" is due at 300 ms, a click at 2800 ms and
// the close at 5300 ms.
void WebViewAds::ScheduleUser(WebViewKind kind, const std::string& adId, std::uint64_t showing,
                              std::chrono::milliseconds from, const WebViewUser& user) {
  if (!user.closeAfter) {
    // Without a close there is no halfway point, so the click falls due together with "shown".
    if (user.clicks) SendEvent(kind, adId, "click", "", from);
    return;
  }
  if (user.clicks) SendEvent(kind, adId, "click", "", from + *user.closeAfter / 2);
  const bool rewarded = kind == WebViewKind::Rewarded;
  const std::string event = rewarded ? user.rewardedCloseEvent : "hidden";
  const std::string data = rewarded ? (user.watchesToEnd ? "true" : "false") : "";
  context_.thread().Post(
      [this, kind, adId, showing, event, data] {
        {
          std::lock_guard lock(mutex_);
          Slot& slot = slots_[IndexOf(kind)];
          // The id alone is not enough: if ad A is closed early and shown again, the first close
          // carries count 1 while the slot holds 2, so it leaves the second showing alone.
          if (slot.showing != showing || slot.onScreen != adId) return;  // closed or replaced meanwhile
          slot.onScreen.clear();
        }
        // Already on the device thread, so the event is delivered without another post. The lock
        // has to be released by now because Deliver takes it again.
        Deliver(kind, adId, event, data);
      },
      from + *user.closeAfter);
}

void WebViewAds::HideBanner() {
  std::string loaded;
  {
    std::lock_guard lock(mutex_);
    // Copied, not cleared: a hidden banner stays loaded, so it can be hidden again, replaced or
    // unloaded.
    loaded = slots_[IndexOf(WebViewKind::Banner)].onScreen;
  }
  if (!loaded.empty()) SendEvent(WebViewKind::Banner, loaded, "hidden", "");
}

void WebViewAds::UnloadBanner() {
  std::string loaded;
  {
    std::lock_guard lock(mutex_);
    // Swapping with an empty string reads and clears the slot in one step, so a second unload
    // finds nothing and sends no event.
    loaded.swap(slots_[IndexOf(WebViewKind::Banner)].onScreen);
  }
  if (!loaded.empty()) SendEvent(WebViewKind::Banner, loaded, "unloaded", "");
}

// Takes its strings by value and moves them into the posted task, since the caller's own may be
// gone when it runs. The listener is not looked up until then, so one set during the delay still
// gets the event.
void WebViewAds::SendEvent(WebViewKind kind, std::string adId, std::string eventId, std::string data,
                           std::chrono::milliseconds delay) {
  context_.thread().Post(
      [this, kind, adId = std::move(adId), eventId = std::move(eventId), data = std::move(data)] {
        Deliver(kind, adId, eventId, data);
      },
      delay);
}

void WebViewAds::Deliver(WebViewKind kind, const std::string& adId, const std::string& eventId,
                         const std::string& data) {
  JavaValue listener;
  {
    std::lock_guard lock(mutex_);
    listener = slots_[IndexOf(kind)].listener.TakeOrHold({adId, eventId, data});
  }
  // Null means the event was held; SetAdEventListener sends it once a listener arrives.
  if (listener.isNull()) return;
  // Called without the lock, so a listener may show or hide ads from inside its callback without
  // deadlocking.
  context_.CallListener(listener, kWebViewAdListenerMethod,
                        {JavaValue::String(adId), JavaValue::String(eventId), JavaValue::String(data)});
}

std::vector<WebViewShow> WebViewAds::shows() const {
  std::lock_guard lock(mutex_);
  return shows_;
}

bool WebViewAds::UserCloses(WebViewKind kind, bool watchedToEnd) {
  std::string adId;
  {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[IndexOf(kind)];
    if (kind == WebViewKind::Banner || slot.onScreen.empty()) return false;
    // Emptying the slot also cancels the scheduled close, which finds a different id there and
    // returns; the ad therefore reports one close.
    adId = std::exchange(slot.onScreen, {});
  }
  SendEvent(kind, adId, "hidden", kind == WebViewKind::Rewarded ? (watchedToEnd ? "true" : "false") : "");
  return true;
}

std::optional<WebViewShow> WebViewAds::showOf(const std::string& adId) const {
  std::lock_guard lock(mutex_);
  // Searches from the newest show back, so an ad shown twice gives its latest call.
  for (auto it = shows_.rbegin(); it != shows_.rend(); ++it) {
    if (it->adId == adId) return *it;
  }
  return std::nullopt;
}

std::string WebViewAds::onScreen(WebViewKind kind) const {
  std::lock_guard lock(mutex_);
  return slots_[IndexOf(kind)].onScreen;
}

bool WebViewAds::hasListener(WebViewKind kind) const {
  std::lock_guard lock(mutex_);
  return slots_[IndexOf(kind)].listener.isSet();
}

}  // namespace platform::android
