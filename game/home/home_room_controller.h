#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/material.h"
#include "game/home/room_shelf.h"

// The home room: its shelves from left to right and the one the camera looks at. It keeps
// the room panel and the home panel's room mark in step with the shelves. One per home scene.
class HomeRoomController : public engine::Behaviour {
 public:
  // What GetMostUnalignedItemShelf answers when no shelf has an item to place.
  static constexpr int kNoShelf = -1;

  static inline engine::Ref<HomeRoomController> Instance;

  std::vector<engine::Ref<RoomShelf>> roomShelfList;
  // The placeholders' see-through material.
  std::shared_ptr<engine::Material> ShadowMaterial;
  int currentShelfListIndex = 0;

  // The shelf the camera is at, or null in the overview.
  RoomShelf* CurrentShelf() const;

  // The home panel's room mark shows exactly when some shelf has an item to place.
  void ExclamationMarkCheck();
  bool FindUnalignedItemsToRight() const;
  bool FindUnalignedItemsToLeft() const;
  // The first shelf with the most items to place, or kNoShelf when none has any.
  int GetMostUnalignedItemShelf() const;
  // The box hint on the first room entry, when the shelf has something to place; with nothing
  // to place there is no hint to wait for, so the hint is over.
  void FirstBoxTapTutorial();
  // The upgrade offer of the current shelf: shown when an upgrade is left to buy, the shelf has
  // a locked item and none to place.
  void UpdateUpgradeButtons();
  // One upgrade of the current shelf; a paid one takes its price. Refused when it cannot be
  // paid or no upgrade is left; the panel's buttons are free again either way.
  void UpgradeShelfBox(bool paid);
  float RoomUpgradeValue() const;
  float RoomValue() const;
  int RoomBoxUnalignedItemsCount() const;
  // To the next shelf right (or left) and the camera after it. Never past the ends.
  void ChangeShelfIndex(bool isRight);
  void CheckBoxShelfLid();

  void Awake() override;
  void Start() override;

 private:
  bool AnyUnalignedBetween(int from, int to) const;
};
