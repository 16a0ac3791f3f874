/*
 * Start finds the box among the parents and subscribes to the animator's clip events; when an
 * event carries the unlock name, the box's buttonLock is cleared and it takes taps again.
 */
#include "game/home/room_box_anim_event.h"

#include "engine/animation/animator.h"
#include "game/home/room_box.h"

void RoomBoxAnimEvent::Start() {
  roomBox = GetComponentInParent<RoomBox>(true);
  if (auto* animator = GetComponent<engine::Animator>()) {
    clipEvents_ = animator->clipEvent().Subscribe([this](const std::string& name) { OnClipEvent(name); });
  }
}

void RoomBoxAnimEvent::OnClipEvent(const std::string& name) {
  if (name == kUnlockEvent) UnlockRoomBox();
  if (name == kLockEvent) LockRoomBox();
}

void RoomBoxAnimEvent::UnlockRoomBox() {
  if (roomBox) roomBox->buttonLock = false;
}
