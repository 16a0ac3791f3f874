#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/rendering/erase_surface.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/content/inventory_item.h"

// The scratch card of the lucky wheel: the player rubs it until 90 % is erased and then claims
// the inventory item under it, which the next level throws onto the table.
class ScratchPopup : public engine::Behaviour {
 public:
  static constexpr float kHapticInterval = 0.2f;

  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Button> claimButton;
  const InventoryItem* inventoryItem = nullptr;
  // The cover and its erase progress (found among the popup's children).
  engine::Ref<engine::EraseSurface> scratchSurface;
  float CompletePercantage = 0.9f;
  bool isProgressCompleted = false;
  engine::Ref<engine::Transform> StartHandTutorial;
  engine::Ref<engine::Transform> EndHandTutorial;

  // Opens the card for `item`: a fresh surface, the prize's picture, the claim button hidden.
  void Initialize(const InventoryItem* item);
  // The rubbed share of the surface: past CompletePercantage the card is done; each rub buzzes
  // (once per interval).
  void EraseProgress(float progress);
  // The card is rubbed free: the claim button shows.
  void ScratchCompleted();
  // Adds the prize to the player's pickups and closes the card; before the card is free it does
  // nothing.
  void OnClaimButtonTap();

  void Awake() override;

 private:
  bool Bind();

  engine::Subscription progress_;
};
