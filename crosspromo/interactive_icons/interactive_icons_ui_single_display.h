#pragma once

#include <memory>

#include "crosspromo/service/stable_priority_queue.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class CanvasGroup;
class RawImage;
}  // namespace engine

namespace Tessarin::CrossPromo {

class CrossPromoService;
class InteractiveIcon;

// One interactive icon in a raw image; its canvas group shows or hides it. A tap is the icon's
// click, after which the display moves on to the next icon.
//
// The displays of a scene take their first icons in the order of their priority (lower
// first, equal ones in the order they started): the first display to start waits, a frame at a
// time and without end, until an icon is available, then starts the load of every display
// queued by then. Main thread.
class InteractiveIconsUiSingleDisplay : public engine::Behaviour, public engine::PointerClickReceiver {
 public:
  bool loadAdAtStart = true;  // takes part in the first, prioritised load
  int priority = 1;           // order of the first load; lower loads first
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Shows the current icon again, or loads the next one.
  void Show();
  // Hides the display until the next Show.
  void Hide();
  // Replaces the icon by the next one the service hands out (the old one is destroyed); without
  // one the display stays hidden.
  void NextAd();
  // Stops the display's loads and destroys its icon.
  void Unload();
  // Visible only when asked and not hidden by Hide; raises Shown or Hidden.
  void ChangeVisibility(bool visible);

  // Whether the icon shows, and the icon (null when none).
  bool IsVisible() const { return isVisible_; }
  const std::shared_ptr<InteractiveIcon>& ad() const { return ad_; }
  // Raised when the display shows or hides.
  engine::Event<InteractiveIconsUiSingleDisplay&>& Shown() { return shown_; }
  engine::Event<InteractiveIconsUiSingleDisplay&>& Hidden() { return hidden_; }

  void OnPointerClicked(const engine::PointerInfo& pointer) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Coroutine FirstFrame();
  engine::Coroutine FirstLoad();
  engine::Coroutine LoadOwn();
  engine::Coroutine LoadNext();
  // Waits for the image of the current icon, then shows it.
  engine::Coroutine ShowWhenLoaded();
  std::shared_ptr<CrossPromoService> Service();

  // The displays waiting for the first load, by priority. Each display takes itself out when
  // it is destroyed, so no entry outlives its display.
  static inline StablePriorityQueue<InteractiveIconsUiSingleDisplay*> InitQueue;
  static inline bool alreadyStartedInit = false;  // set by the first load, cleared by each new display

  std::shared_ptr<CrossPromoService> service_;  // looked up when the display is created
  std::shared_ptr<InteractiveIcon> ad_;
  bool forceHide_ = false;  // set by Hide, cleared by Show
  bool isVisible_ = false;
  engine::Event<InteractiveIconsUiSingleDisplay&> shown_;
  engine::Event<InteractiveIconsUiSingleDisplay&> hidden_;
};

}  // namespace Tessarin::CrossPromo
