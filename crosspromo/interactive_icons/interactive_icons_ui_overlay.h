#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class UiDocument;
class UiElement;
}  // namespace engine

namespace Tessarin::CrossPromo {

class CrossPromoService;
class IconDisplay;
class InteractiveIcon;

// A row of interactive icons laid out by a UI document: every element of class "icon" shows
// one icon's image as its background, and a tap on it is that icon's click.
//
// When it becomes active it collects the icon elements (their number is the number of icons
// it asks for), sizes them from iconSizeInMm when told to, keeps safe-area elements from
// taking the pointer and hides everything; prepared icons are then shown again once their
// images are in. Preparing waits, a frame at a time and without end, until icons are
// available, takes them in bulk, loads them and shows the row when every image has loaded
// (an icon whose image fails leaves its element hidden). Main thread.
class InteractiveIconsUiOverlay : public engine::Behaviour {
 public:
  static constexpr float MmInInch = 25.4f;
  static constexpr const char* IconClassname = "icon";

  int iconCount = 4;  // replaced by the number of icon elements of the layout
  bool showIconsOnStart = false;
  bool overrideIconSizeInLayout = false;
  float iconSizeInMm = 15;  // "Defines the size of an icon in mm."
  engine::Ref<engine::UiDocument> iconLayoutDocument;  // the component's own document when not set

  // The last overlay created.
  static inline engine::Ref<InteractiveIconsUiOverlay> Instance;
  // Raised each time an overlay becomes active.
  static engine::Event<>& Init();

  // Prepares the icons when there are none, else shows them once their images are in.
  void ShowAll();
  // Hides the document's root and every icon element.
  void HideAll();
  // Destroys every prepared icon and hides everything.
  void UnloadAll();
  // The slot whose display belongs to the icon `id`, or -1.
  int GetDisplayIndexForId(const std::string& id) const;
  // A tap on the element of the icon's slot is the icon's click (replacing what it did before).
  void RegisterClickForId(const std::shared_ptr<InteractiveIcon>& icon);
  // The click callback of an icon element.
  void Clicked(const std::shared_ptr<InteractiveIcon>& icon);

  // The overlay's icon elements, their image loaders and the icons they show, by slot.
  const std::vector<engine::Ref<engine::UiElement>>& icons() const { return icons_; }
  const std::vector<std::shared_ptr<IconDisplay>>& displays() const { return displays_; }
  const std::vector<std::shared_ptr<InteractiveIcon>>& ads() const { return ads_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::UiDocument* Document() const;
  bool HasPreparedIcons() const;
  engine::Coroutine Prepare();
  engine::Coroutine ShowWhenReady();
  void ShowLoaded();
  void SetAllVisible(bool visible);
  void DestroyIcons();

  std::shared_ptr<CrossPromoService> service_;  // looked up when the overlay is created
  std::vector<engine::Ref<engine::UiElement>> icons_;
  std::vector<std::shared_ptr<IconDisplay>> displays_;  // one slot per icon element
  std::vector<std::shared_ptr<InteractiveIcon>> ads_;   // as handed out, one per slot (null: none)
  std::vector<engine::Subscription> clicks_;            // one per icon element
};

}  // namespace Tessarin::CrossPromo
