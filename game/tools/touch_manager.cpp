/*
 * Turns the engine's first touch into events, once per update. The touch record persists between
 * frames: each reading updates it from the previous position, then its phase selects which event
 * receives a copy. Handlers therefore see the state after the reading.
 */
#include "game/tools/touch_manager.h"

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "game/tools/instance_claim.h"

namespace FeskTools {

namespace {
// Without a main camera there is no world point: the last one stays.
glm::vec2 WorldPoint(const glm::vec2& screen, const glm::vec2& last) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return last;
  const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
  return {world.x, world.y};
}
}  // namespace

// Passes the component itself for removal, so a duplicate manager goes away but its game object
// stays.
void TouchManager::Awake() { ClaimInstance(Instance, this, this); }

void TouchManager::Update() {
  // While inactive, the touch is not read either, so the record stays as it was.
  if (!isActive) return;
  ReadTouch();
  switch (_touch.Phase) {
    case TouchPhase::Started:
      onTouchBegan.Invoke(_touch);
      // Runs after the handlers of onTouchBegan and carries no touch data.
      OnTouch.Invoke();
      break;
    case TouchPhase::Moved:
      onTouchMoved.Invoke(_touch);
      break;
    case TouchPhase::Ended:
      onTouchEnded.Invoke(_touch);
      break;
    case TouchPhase::NotActive:
      break;
  }
}

void TouchManager::ReadTouch() {
  const auto touch = engine::Input::firstTouch();
  if (!touch) {
    // Only the phase changes; the positions of the last touch remain readable.
    _touch.Phase = TouchPhase::NotActive;
    return;
  }
  const glm::vec2 screen = touch->position;
  switch (touch->phase) {
    case engine::TouchPhase::Began: {
      // The previous world point is the fallback when there is no main camera.
      const glm::vec2 world = WorldPoint(screen, _touch.WorldPosition);
      _touch.Phase = TouchPhase::Started;
      _touch.FirstScreenPosition = _touch.ScreenPosition = screen;
      _touch.FirstWorldPosition = _touch.WorldPosition = world;
      break;
    }
    case engine::TouchPhase::Moved:
    // A resting finger is also reported as moved, with a zero screen delta if its position is
    // unchanged.
    case engine::TouchPhase::Stationary: {
      const glm::vec2 world = WorldPoint(screen, _touch.WorldPosition);
      // Both deltas must be taken before the stored positions are overwritten, or they would be
      // zero. Going from (100, 200) to (110, 195) gives (10, -5).
      _touch.DeltaScreenPosition = screen - _touch.ScreenPosition;
      _touch.DeltaWorldPosition = world - _touch.WorldPosition;
      _touch.ScreenPosition = screen;
      _touch.WorldPosition = world;
      _touch.Phase = TouchPhase::Moved;
      break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
      // Positions and deltas are left alone, so end handlers get the values of the last began or
      // moved reading. A cancelled touch ends the same way.
      _touch.Phase = TouchPhase::Ended;
      break;
  }
}

}  // namespace FeskTools

