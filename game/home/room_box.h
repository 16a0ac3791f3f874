#pragma once

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"

class HomeItem;
class RoomShelf;

// The box under a shelf that holds the bought items not yet placed. Each tap flies one of them
// onto its spot. It takes no tap from one tap until its punch ends, nor from closing until the
// lid animation unlocks it.
class RoomBox : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "RoomBox";
  static constexpr const char* kOpenLidTrigger = "openLid";
  static constexpr const char* kCloseLidTrigger = "closeLid";
  static constexpr const char* kCarrierName = "OrgObjectParent";
  static constexpr float kFlightSeconds = 1.0f;

  engine::Ref<RoomShelf> myRoomShelf;
  engine::Ref<engine::Transform> StartTransformForItem;
  engine::Ref<engine::Transform> BoxLidTransform;
  engine::Ref<engine::Transform> BoxGroup;
  engine::Template BoxParticleTemplate;
  engine::Ref<engine::GameObject> RoomBoxHand;
  engine::Ref<engine::Animator> animator;
  bool buttonLock = false;
  bool isLidOpened = false;
  // Taps the box still takes.
  int UnalignedItemCount = 0;

  // Opens the box's lid (or closes it, locking the box until the close animation's event); a lid
  // already open (closed) stays.
  void OpenBoxLid();
  void CloseBoxLid();
  // The lid animation's event: locks or frees the box's taps.
  void ToggleButtonLockAnimationEvent(bool isLock) { buttonLock = isLock; }
  // The hint hand over the box: shown after 1.5 s, pulsing.
  void ActivateTutorialHand();
  void HideTutorialHand();
  void OnTapRoomBox();
  // Flies the item's model from the box onto its spot.
  void AlignItemToShelf(HomeItem& homeItem);
  // The box punches; it takes the next tap when the punch ends.
  void ScaleBoxGroup();

  void Awake() override;

 private:
  engine::Coroutine ShowHandLater();
  void Burst();
};
