/*
 * Fills the icon elements of a UI document with interactive icons and wires taps to them. OnEnable
 * collects the elements and hides them; Prepare waits for the service, takes the icons and starts
 * their images, and ShowWhenReady passes on to ShowLoaded once no image is pending. Elements,
 * displays and click subscriptions share one slot index, so a change to one vector's order or size
 * affects the others. DestroyIcons empties the slots, after which ShowAll prepares a new set.
 */
#include "crosspromo/interactive_icons/interactive_icons_ui_overlay.h"

#include <algorithm>

#include "crosspromo/interactive_icons/icon_display.h"
#include "crosspromo/interactive_icons/interactive_icon.h"
#include "crosspromo/interactive_icons/safe_area.h"
#include "crosspromo/service/cross_promo_service.h"
#include "engine/rendering/texture2d.h"
#include "engine/ui_document/ui_document.h"
#include "framework/core/core.h"

namespace Tessarin::CrossPromo {

namespace {

// Walks the tree depth first, each element before its children, so nested safe areas are found
// too.
void CollectSafeAreas(engine::UiElement& element, std::vector<SafeArea*>& found) {
  if (auto* area = dynamic_cast<SafeArea*>(&element)) found.push_back(area);
  for (std::size_t i = 0; i < element.childCount(); ++i) CollectSafeAreas(*element.child(i), found);
}

}  // namespace

engine::Event<>& InteractiveIconsUiOverlay::Init() {
  static engine::Event<> init;
  return init;
}

engine::UiDocument* InteractiveIconsUiOverlay::Document() const {
  if (engine::UiDocument* document = iconLayoutDocument.get()) return document;
  return GetComponent<engine::UiDocument>();
}

bool InteractiveIconsUiOverlay::HasPreparedIcons() const {
  // Null entries do not count: a bulk request that brought only nulls leaves the overlay
  // unprepared, and the next ShowAll asks again.
  return std::any_of(ads_.begin(), ads_.end(), [](const auto& ad) { return ad != nullptr; });
}

void InteractiveIconsUiOverlay::Awake() {
  Instance = this;
  service_ = Core::GetService<CrossPromoService>();
}

void InteractiveIconsUiOverlay::OnEnable() {
  engine::UiDocument* document = Document();
  if (!document) return;
  icons_.clear();
  for (engine::UiElement* element : document->root().QueryAllByClass(IconClassname)) icons_.emplace_back(element);
  iconCount = static_cast<int>(icons_.size());
  // Displays are sized only when there are none, so images prepared before the overlay was
  // disabled keep their slots and can be shown again below.
  if (displays_.empty()) displays_.resize(icons_.size());
  clicks_.resize(icons_.size());
  if (overrideIconSizeInLayout) {
    // Millimetres become inches, then pixels: 15 mm at a reference DPI of 160 is 15 / 25.4 * 160,
    // about 94.5 pixels.
    const float side = document->panel().referenceDpi() * (iconSizeInMm / MmInInch);
    for (const auto& icon : icons_) {
      icon->SetWidth(engine::Length::Pixels(side));
      icon->SetHeight(engine::Length::Pixels(side));
    }
  }
  std::vector<SafeArea*> safeAreas;
  CollectSafeAreas(document->root(), safeAreas);
  for (SafeArea* area : safeAreas) area->SetPickingMode(engine::PickingMode::Ignore);
  HideAll();
  Init().Invoke();
  if (HasPreparedIcons()) StartCoroutine(ShowWhenReady());
}

void InteractiveIconsUiOverlay::Start() {
  if (showIconsOnStart && !HasPreparedIcons()) StartCoroutine(Prepare());
}

engine::Coroutine InteractiveIconsUiOverlay::Prepare() {
  service_ = Core::GetService<CrossPromoService>();
  co_await engine::WaitUntil([this] {
    if (!service_) service_ = Core::GetService<CrossPromoService>();
    return service_ && service_->IsAdAvailable<InteractiveIcon>();
  });
  ads_ = service_->GetAdsInBulk<InteractiveIcon>(iconCount);
  displays_.assign(icons_.size(), nullptr);
  for (std::size_t i = 0; i < ads_.size() && i < displays_.size(); ++i) {
    const auto& ad = ads_[i];
    if (!ad) continue;
    ad->Show();
    // RegisterClickForId finds the slot through displays_, so the display must be stored first;
    // otherwise the lookup gives -1 and the tap is not wired.
    displays_[i] = ad->iconDisplay();
    RegisterClickForId(ad);
  }
  co_await ShowWhenReady();
}

engine::Coroutine InteractiveIconsUiOverlay::ShowWhenReady() {
  co_await engine::NextFrame();
  co_await engine::WaitUntil([this] {
    // Empty slots count as finished, so having fewer icons than elements does not hold up the row.
    return std::all_of(displays_.begin(), displays_.end(), [](const auto& display) { return !display || display->IsDone(); });
  });
  ShowLoaded();
}

void InteractiveIconsUiOverlay::ShowLoaded() {
  bool any = false;
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    engine::UiElement* element = icons_[i].get();
    if (!element) continue;
    // With four elements and images loaded for slots 0 and 1, those two show, slots 2 and 3 lose
    // their background and are hidden, and the root is visible because one loaded image is enough.
    const bool loaded = i < displays_.size() && displays_[i] && displays_[i]->IsReady();
    element->SetBackgroundImage(loaded ? displays_[i]->tex() : nullptr);
    element->SetVisible(loaded);
    any = any || loaded;
  }
  if (engine::UiDocument* document = Document()) document->root().SetVisible(any);
}

void InteractiveIconsUiOverlay::ShowAll() {
  if (!HasPreparedIcons()) {
    StartCoroutine(Prepare());
    return;
  }
  StartCoroutine(ShowWhenReady());
}

void InteractiveIconsUiOverlay::HideAll() { SetAllVisible(false); }

void InteractiveIconsUiOverlay::SetAllVisible(bool visible) {
  if (engine::UiDocument* document = Document()) document->root().SetVisible(visible);
  for (const auto& icon : icons_) {
    if (engine::UiElement* element = icon.get()) element->SetVisible(visible);
  }
}

void InteractiveIconsUiOverlay::DestroyIcons() {
  for (const auto& ad : ads_) {
    if (ad) ad->Destroy();
  }
  // An empty ads_ makes HasPreparedIcons false, while the null displays keep one slot per element
  // for the next Prepare.
  ads_.clear();
  displays_.assign(icons_.size(), nullptr);
  for (engine::Subscription& click : clicks_) click.Reset();
}

void InteractiveIconsUiOverlay::UnloadAll() {
  DestroyIcons();
  HideAll();
}

void InteractiveIconsUiOverlay::OnDestroy() { DestroyIcons(); }

int InteractiveIconsUiOverlay::GetDisplayIndexForId(const std::string& id) const {
  for (std::size_t i = 0; i < displays_.size(); ++i) {
    if (displays_[i] && displays_[i]->id() == id) return static_cast<int>(i);
  }
  return -1;
}

void InteractiveIconsUiOverlay::RegisterClickForId(const std::shared_ptr<InteractiveIcon>& icon) {
  const int index = GetDisplayIndexForId(icon->id());
  if (index < 0 || static_cast<std::size_t>(index) >= icons_.size()) return;
  engine::UiElement* element = icons_[index].get();
  if (!element) return;
  // The weak pointer keeps the subscription from prolonging the icon's life; once the icon is
  // gone, a tap does nothing.
  clicks_[index] = element->clicked().Subscribe([this, weak = std::weak_ptr<InteractiveIcon>(icon)] {
    if (const auto ad = weak.lock()) Clicked(ad);
  });
}

void InteractiveIconsUiOverlay::Clicked(const std::shared_ptr<InteractiveIcon>& icon) { icon->Click(); }

}  // namespace Tessarin::CrossPromo
