#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {

class GameObject;

// Routes the pointer to the UI at the start of every frame, right after input is sampled. A
// press goes to the top-most raycast target under the pointer (overlays first, then the
// canvases in draw order); its press receiver is called. The release goes to the same
// element's release receiver, and a click follows when the pointer is released over the
// receiver it was pressed on. An element that became inactive before the release gets neither;
// its behaviours see OnDisable instead. A cancelled touch releases without a click.
class EventSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -100;

  // Made by the engine on first use (the first Canvas asks for it); makes the input and canvas
  // systems it reads, so they run before it in the same frame start.
  EventSystem();
  // The running engine's event system, made at the first call; throws std::logic_error when no
  // engine runs.
  static EventSystem& Current();

  int order() const override { return kOrder; }
  void OnFrameStart() override;

  // The top-most raycast target of the canvases under a screen point, or null.
  GameObject* Raycast(const glm::vec2& screen) const;
  // Whether an overlay or a canvas's raycast target is under a screen point (pixels, origin
  // bottom-left).
  bool IsPointOverUI(const glm::vec2& screen) const;
  // Whether the pointer is over a UI element (an overlay's or a canvas's) this frame.
  bool IsPointerOverUI() const;
  // The element the pointer went down on, while it is down; null when the press hit nothing or
  // an overlay, and once the element is destroyed.
  GameObject* pressedObject() const { return pressed_.get(); }

  // Overlays are not owned and must be removed before they are destroyed; adding one twice keeps
  // one entry, and removing the overlay that holds the press drops that press without a release.
  void AddOverlay(PointerOverlay* overlay);
  void RemoveOverlay(PointerOverlay* overlay);

 private:
  void Press(const glm::vec2& screen);
  void Release(const glm::vec2& screen, bool cancelled);
  PointerOverlay* OverlayAt(const glm::vec2& screen) const;

  std::vector<PointerOverlay*> overlays_;
  PointerOverlay* capturedOverlay_ = nullptr;
  Ref<GameObject> pressed_;
  glm::vec2 pressPosition_{0.0f};
};

}  // namespace engine
