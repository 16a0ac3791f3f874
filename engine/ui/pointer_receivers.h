#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerInfo {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 pressPosition{0.0f};  // where the press began
  GameObject* target = nullptr;   // the element the pointer hit when it was pressed
};

// Components take pointer events by implementing these. The event system looks for them on
// the element hit and then on its parents, and calls the first active, enabled one it finds.
class PointerPressReceiver {
 public:
  virtual ~PointerPressReceiver() = default;
  // Called at the frame start the pointer goes down on the element; an exception is logged.
  virtual void OnPointerPressed(const PointerInfo& pointer) = 0;
};

// Called on the pressed element when the pointer is released, wherever it is then, unless
// the element became inactive meanwhile.
class PointerReleaseReceiver {
 public:
  virtual ~PointerReleaseReceiver() = default;
  // Called before any click, also for a cancelled touch; an exception is logged.
  virtual void OnPointerReleased(const PointerInfo& pointer) = 0;
};

// Called when the pointer is released over the receiver it was pressed on.
class PointerClickReceiver {
 public:
  virtual ~PointerClickReceiver() = default;
  // Called after the release, never for a cancelled touch; an exception is logged.
  virtual void OnPointerClicked(const PointerInfo& pointer) = 0;
};

// A layer that takes the pointer before the canvases (the UI document panels).
class PointerOverlay {
 public:
  virtual ~PointerOverlay() = default;
  // Higher orders come first.
  virtual int overlayOrder() const = 0;
  // Whether the overlay has something under the screen point that stops the pointer.
  virtual bool HitTest(const glm::vec2& screen) = 0;
  // The press that hit this overlay, and its release wherever the pointer is then (cancelled for
  // a cancelled touch); the canvases see neither. An exception is logged.
  virtual void OnOverlayPressed(const glm::vec2& screen) = 0;
  virtual void OnOverlayReleased(const glm::vec2& screen, bool cancelled) = 0;
};

}  // namespace engine
