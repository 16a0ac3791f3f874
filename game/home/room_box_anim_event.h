#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

class RoomBox;

// On the box lid's animated object: hands the lid animation's events to its box.
class RoomBoxAnimEvent : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockEvent = "UnlockRoomBox";
  static constexpr const char* kLockEvent = "LockRoomBox";

  engine::Ref<RoomBox> roomBox;

  // The lid's close animation ended: the box takes taps again.
  void UnlockRoomBox();
  // The animation calls it; the box stays as it is.
  void LockRoomBox() {}

  void Start() override;

 private:
  void OnClipEvent(const std::string& name);

  engine::Subscription clipEvents_;
};
