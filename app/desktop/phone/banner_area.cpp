/*
 * Draws the banner strip from state it asks for afresh on each Paint, so nothing here has to be
 * told when a banner opens or closes. Paint drops the old tap target, draws one source and adds a
 * target that sends the click back to that same source. Picture sits between a page's content and
 * the canvas, as a cache that lasts as long as the object.
 */
#include "app/desktop/phone/banner_area.h"

#include <exception>

#include "app/desktop/phone/page_content.h"
#include "app/desktop/phone/phone_style.h"
#include "engine/rendering/texture2d.h"

namespace desktop::phone {

using engine::Rect;
using platform::android::WebViewKind;

Rect BannerArea::Area() {
  const Rect screen = WholeScreen();
  const float height = Dp(kHeightDp);
  return {0, screen.height - height, screen.width, height};
}

bool BannerArea::up() const {
  return (mediation_ && mediation_->isBannerVisible()) || !pages_.onScreen(WebViewKind::Banner).empty();
}

std::shared_ptr<engine::Texture> BannerArea::Picture(const std::string& displayContent) {
  const std::string file = PageContentFile(displayContent);
  if (file.empty()) return nullptr;
  // A failed load is stored as null too, so a bad file is tried once and not on every Paint.
  const auto found = pictures_.find(file);
  if (found != pictures_.end()) return found->second;
  std::shared_ptr<engine::Texture> picture;
  try {
    picture = engine::Texture2D::Load(file);
  } catch (const std::exception&) {
    // Drawn without its picture.
  }
  return pictures_[file] = picture;
}

void BannerArea::Paint(ScreenCanvas& canvas) {
  targets_.Clear();
  const Rect area = Area();
  const std::string page = pages_.onScreen(WebViewKind::Banner);
  if (!page.empty()) {
    canvas.Fill(area, colors::kAdBackground);
    const auto show = pages_.showOf(page);
    // The page's picture is 320 x 50, as wide as the area allows.
    const float width = std::min(area.width, area.height * 320 / 50);
    // In a 1080 x 150 area the width is min(1080, 960) = 960, centred at x = 60. At 640 x 150 it
    // is 640 x 100, and background shows below.
    const Rect picture{area.center().x - width / 2, area.y, width, width * 50 / 320};
    if (!show || !canvas.Image(picture, Picture(show->displayContent))) {
      canvas.Text(area, "Play our other games", Dp(15), colors::kAdText, true);
    }
    // The page is captured by value because the local is gone by the time of a tap.
    targets_.Add(area, BannerLabel, [this, page] { pages_.SendEvent(WebViewKind::Banner, page, "click", ""); });
    return;
  }
  if (mediation_ && mediation_->isBannerVisible()) {
    canvas.Fill(area, colors::kSheet);
    canvas.Fill({area.x, area.y, area.width, Dp(1)}, colors::kLine);
    const Rect badge{Dp(6), area.y + Dp(6), Dp(22), Dp(14)};
    canvas.Fill(badge, colors::kBadge);
    canvas.Text(badge, "Ad", Dp(10), colors::kInk, true);
    canvas.Text(area, "Sponsored - " + mediation_->bannerNetwork(), Dp(15), colors::kInk, true);
    targets_.Add(area, BannerLabel, [this] { mediation_->TapBanner(); });
  }
}

}  // namespace desktop::phone
