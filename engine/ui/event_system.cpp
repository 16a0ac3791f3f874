/*
 * Turns the frame's pointer state into press, release and click calls. Press records who took the
 * pointer, an overlay or a canvas object but not both, and Release consumes that record, so a
 * release without a recorded press reaches nobody. While an overlay holds the capture, the
 * canvases hear nothing of that press. The record is updated before a receiver is called, so a
 * receiver that changes the overlays or asks for the pressed object sees the current state.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/exception_boundary.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/receiver_lookup.h"

namespace engine {

EventSystem::EventSystem() {
  // Routing reads what these produce in the same frame start; made here they are in place
  // before the first frame (a system made during a frame start would miss it).
  Engine& engine = Engine::Current();
  engine.GetSystem<InputSystem>();
  engine.GetSystem<CanvasUpdateSystem>();
}

EventSystem& EventSystem::Current() { return Engine::Current().GetSystem<EventSystem>(); }

void EventSystem::OnFrameStart() {
  const InputSystem& input = Input::system();
  // The release is handled first: in a frame with both, a press from an earlier frame must end
  // before the new one replaces its record.
  if (input.pointerUpThisFrame()) {
    const auto& touch = input.firstTouch();
    Release(input.pointerPosition(), touch && touch->phase == TouchPhase::Cancelled);
  }
  if (input.pointerDownThisFrame()) Press(input.pointerPosition());
}

GameObject* EventSystem::Raycast(const glm::vec2& screen) const {
  for (const Canvas* canvas : Engine::Current().GetSystem<CanvasUpdateSystem>().CanvasesTopFirst()) {
    if (GameObject* hit = RaycastCanvas(*canvas, screen)) return hit;
  }
  return nullptr;
}

PointerOverlay* EventSystem::OverlayAt(const glm::vec2& screen) const {
  // Sorted here, not when added: an overlay's order may change while it is registered.
  std::vector<PointerOverlay*> byOrder = overlays_;
  std::stable_sort(byOrder.begin(), byOrder.end(),
                   [](const PointerOverlay* a, const PointerOverlay* b) { return a->overlayOrder() > b->overlayOrder(); });
  for (PointerOverlay* overlay : byOrder) {
    if (overlay->HitTest(screen)) return overlay;
  }
  return nullptr;
}

bool EventSystem::IsPointOverUI(const glm::vec2& screen) const { return OverlayAt(screen) || Raycast(screen); }

bool EventSystem::IsPointerOverUI() const { return IsPointOverUI(Input::system().pointerPosition()); }

void EventSystem::AddOverlay(PointerOverlay* overlay) {
  if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) return;
  overlays_.push_back(overlay);
}

void EventSystem::RemoveOverlay(PointerOverlay* overlay) {
  std::erase(overlays_, overlay);
  // Overlays are held as plain pointers, so one must be removed before it is destroyed. Dropping
  // the capture as well keeps a later release from calling it.
  if (capturedOverlay_ == overlay) capturedOverlay_ = nullptr;
}

void EventSystem::Press(const glm::vec2& screen) {
  // Cleared first, so a press that hits nothing leaves no earlier target behind.
  pressed_ = nullptr;
  capturedOverlay_ = nullptr;
  pressPosition_ = screen;
  if (PointerOverlay* overlay = OverlayAt(screen)) {
    capturedOverlay_ = overlay;
    CallGuarded([&] { overlay->OnOverlayPressed(screen); });
    return;
  }
  GameObject* hit = Raycast(screen);
  if (!hit) return;
  // The object hit is kept, not its receiver, because press, release and click each search upwards
  // for their own receiver. It is kept even when nobody handles the press.
  pressed_ = hit;
  if (auto* receiver = FindReceiverUpwards<PointerPressReceiver>(hit)) {
    const PointerInfo info{screen, screen, hit};
    CallGuarded([&] { receiver->OnPointerPressed(info); });
  }
}

void EventSystem::Release(const glm::vec2& screen, bool cancelled) {
  if (PointerOverlay* overlay = std::exchange(capturedOverlay_, nullptr)) {
    CallGuarded([&] { overlay->OnOverlayReleased(screen, cancelled); });
    return;
  }
  GameObject* pressed = pressed_.get();
  pressed_ = nullptr;
  if (!pressed || !pressed->activeInHierarchy()) return;
  const PointerInfo info{screen, pressPosition_, pressed};
  if (auto* receiver = FindReceiverUpwards<PointerReleaseReceiver>(pressed)) {
    CallGuarded([&] { receiver->OnPointerReleased(info); });
  }
  // The release receiver may have destroyed the element or switched it off, so its state is
  // checked again before the click.
  if (cancelled || !pressed->IsAlive() || !pressed->activeInHierarchy()) return;
  auto* clicked = FindReceiverUpwards<PointerClickReceiver>(pressed);
  // Receivers are compared, not the objects hit: pressing a button's label and releasing over its
  // icon still clicks the button when both lead up to the same receiver.
  if (clicked && clicked == FindReceiverUpwards<PointerClickReceiver>(Raycast(screen))) {
    CallGuarded([&] { clicked->OnPointerClicked(info); });
  }
}

}  // namespace engine
