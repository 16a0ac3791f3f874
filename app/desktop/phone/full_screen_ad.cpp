/*
 * Draws the full-screen ad that is up and leaves its close button in targets_ for a touch to find.
 * Paint takes the first ad it meets and sends it through PaintMediation or PaintPage, which work
 * out its title, start and length, to the shared PaintPlayer. Each of the two also passes the
 * callback that tells the ad's own source it was closed. Progress is worked out afresh from the
 * engine's unscaled time, so the countdown and the reward move on only when Paint runs again.
 */
#include "app/desktop/phone/full_screen_ad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "app/desktop/phone/page_content.h"
#include "app/desktop/phone/phone_style.h"
#include "engine/core/time.h"

namespace desktop::phone {

using engine::Rect;
using platform::android::WebViewKind;

std::string FullScreenAd::PromotedName(const std::string& displayContent) {
  // Content that names no file gives "" here and passes through the steps below unchanged, which
  // PaintPage answers with a general title.
  std::string name = std::filesystem::path(PageContentFile(displayContent)).stem().string();
  // The cache adds a number of its own to the file's name.
  const std::size_t tail = name.find_last_of("_-");
  // The tail goes only when digits alone follow the last separator: "garden_match_1465" becomes
  // "garden_match", while "garden_match" and a bare "1465" stay whole. One number is taken off at
  // most, so "tiles_2_1465" keeps its 2.
  if (tail != std::string::npos && tail + 1 < name.size() &&
      name.find_first_not_of("0123456789", tail + 1) == std::string::npos) {
    name.erase(tail);
  }
  bool wordStart = true;
  for (char& c : name) {
    if (c == '_' || c == '-') {
      c = ' ';
      wordStart = true;
    } else if (wordStart) {
      // The cast matters because toupper is undefined for a negative char, which a byte of a
      // non-ASCII name can be.
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      wordStart = false;
    }
  }
  return name;
}

// Asks the same three sources as Paint, so a touch is held back from the app exactly when there is
// an ad to draw.
bool FullScreenAd::up() const {
  return (mediation_ && mediation_->adOnScreen()) || !pages_.onScreen(WebViewKind::Interstitial).empty() ||
         !pages_.onScreen(WebViewKind::Rewarded).empty();
}

void FullScreenAd::Paint(ScreenCanvas& canvas) {
  // Cleared before any return, so a closed ad leaves no button behind that could still be pressed.
  targets_.Clear();
  if (mediation_) {
    if (const auto ad = mediation_->adOnScreen()) {
      PaintMediation(canvas, *ad);
      return;
    }
  }
  for (const WebViewKind kind : {WebViewKind::Rewarded, WebViewKind::Interstitial}) {
    const std::string adId = pages_.onScreen(kind);
    if (adId.empty()) continue;
    PaintPage(canvas, kind, adId);
    return;
  }
}

void FullScreenAd::PaintMediation(ScreenCanvas& canvas, const platform::vendors::IronSourceAdOnScreen& ad) {
  const bool rewarded = ad.unit == platform::vendors::IronSourceAdUnit::RewardedVideo;
  // The network's UserCloses takes no watched flag, so the callback drops it. The callback uses
  // mediation_ unchecked, since this path is reached only when it is not null.
  PaintPlayer(canvas, "Ad - " + ad.adNetwork, rewarded ? "Rewarded video" : "Sponsored video",
              engine::Time::unscaledTime() - ad.openedAt, ad.durationSeconds, rewarded,
              [this](bool) { mediation_->UserCloses(); });
}

void FullScreenAd::PaintPage(ScreenCanvas& canvas, WebViewKind kind, const std::string& adId) {
  const auto show = pages_.showOf(adId);
  const std::string name = show ? PromotedName(show->displayContent) : "";
  const bool rewarded = kind == WebViewKind::Rewarded;
  // Without a record of the show the clip counts as starting now: the bar stays empty and a close
  // counts as not watched.
  const double since = show ? show->calledAt : engine::Time::unscaledTime();
  PaintPlayer(canvas, "Ad - from our studio", name.empty() ? "Play our other games" : name,
              engine::Time::unscaledTime() - since, kPageClipSeconds, rewarded,
              [this, kind](bool watched) { pages_.UserCloses(kind, watched); });
}

void FullScreenAd::PaintPlayer(ScreenCanvas& canvas, const std::string& badge, const std::string& title,
                               double elapsed, double seconds, bool rewarded, std::function<void(bool)> close) {
  const Rect screen = WholeScreen();
  canvas.Fill(screen, colors::kAdBackground);
  const float margin = Dp(16);
  canvas.Text({margin, Dp(14), screen.width / 2, Dp(26)}, badge, Dp(13), colors::kBadge, true,
              ScreenCanvas::Align::Left);
  // The clip plays in the middle of the screen.
  const float clipHeight = screen.width * 9 / 16;
  // A 16:9 strip as wide as the screen: at 540 by 960 it is 303.75 high and starts at 328.125.
  const Rect clip{0, (screen.height - clipHeight) / 2, screen.width, clipHeight};
  canvas.Fill(clip, colors::kAdPanel);
  canvas.Text({margin, clip.y + clipHeight * 0.3f, screen.width - 2 * margin, Dp(36)}, title, Dp(26), colors::kAdText,
              true);
  // A clip without a length counts as complete, which also avoids dividing by zero. With 2 of 5
  // seconds gone the share is 0.4.
  const double share = seconds > 0 ? std::clamp(elapsed / seconds, 0.0, 1.0) : 1.0;
  const Rect bar{margin, clip.yMax() - Dp(18), screen.width - 2 * margin, Dp(5)};
  canvas.Fill(bar, colors::kLine);
  canvas.Fill({bar.x, bar.y, static_cast<float>(bar.width * share), bar.height}, colors::kProgress);
  if (rewarded) {
    // Rounded up, so 3.8 seconds left reads as 4 and "Reward earned" appears no sooner than the
    // moment `watched` below becomes true.
    const int left = static_cast<int>(std::ceil(std::max(0.0, seconds - elapsed)));
    const std::string line = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned";
    canvas.Text({margin, clip.yMax() + Dp(24), screen.width - 2 * margin, Dp(28)}, line, Dp(18), colors::kAdText);
  }
  const float size = Dp(36);
  const Rect closeButton{screen.width - margin - size, Dp(12), size, size};
  canvas.Fill(closeButton, colors::kAdPanel);
  canvas.Frame(closeButton, colors::kAdText, Dp(1.5f));
  canvas.Text(closeButton, CloseLabel, Dp(18), colors::kAdText, true);
  const bool watched = elapsed >= seconds;
  // `watched` is fixed at paint time, so the tap reports what the person saw: closed on a picture
  // drawn at 4.9 of 5 seconds, the ad counts as unwatched. Both values are captured by copy
  // because the target outlives this call.
  targets_.Add(closeButton, CloseLabel, [close, watched] { close(watched); });
}

}  // namespace desktop::phone
