/*
 * Runs one scratch card from cover to claim. Bind routes the surface's erased share to
 * EraseProgress, which unlocks the claim once; isProgressCompleted guards both that step and the
 * claim tap.
 */
#include "game/home/scratch_popup.h"

#include "game/device/haptic_manager.h"

void ScratchPopup::Awake() {
  if (claimButton) claimButton->clicked() += [this] { OnClaimButtonTap(); };
  Bind();
}

bool ScratchPopup::Bind() {
  // A live subscription means the work is done, so Awake and Initialize can both call this in
  // either order without subscribing twice. A missing surface is looked for again at the next
  // call.
  if (progress_) return true;
  if (!scratchSurface) scratchSurface = GetComponentInChildren<engine::EraseSurface>(true);
  if (!scratchSurface) return false;
  progress_ = scratchSurface->erasedShareChanged().Subscribe([this](float share) { EraseProgress(share); });
  return true;
}

void ScratchPopup::Initialize(const InventoryItem* item) {
  Bind();
  inventoryItem = item;
  if (rewardImage) rewardImage->SetSprite(item ? item->itemSprite : nullptr);
  if (claimButton) claimButton->gameObject()->SetActive(false);
  if (isProgressCompleted && scratchSurface) scratchSurface->Reset();
  isProgressCompleted = false;
}

void ScratchPopup::EraseProgress(float progress) {
  // Reaching the share exactly counts, and the flag stops further rubbing from completing the card
  // again.
  if (progress >= CompletePercantage && !isProgressCompleted) ScratchCompleted();
  if (progress != 0 && HapticManager::Instance) {
    HapticManager::Instance->GenerateHapticWithInterval(HapticType::MediumImpact, kHapticInterval);
  }
}

void ScratchPopup::ScratchCompleted() {
  isProgressCompleted = true;
  if (claimButton) claimButton->gameObject()->SetActive(true);
}

void ScratchPopup::OnClaimButtonTap() {
  if (!isProgressCompleted) return;
  if (inventoryItem) inventoryItem->SetItemCount(inventoryItem->ItemCount() + 1);
  // Cleared so that another tap cannot add the same prize twice.
  inventoryItem = nullptr;
  gameObject()->SetActive(false);
}
