/*
 * Swaps one shelf spot between its real model and a shaded placeholder. Start, which does nothing
 * without OriginalObject, hides both, collects the placeholder's renderers and then calls
 * Initialize, which picks the model to show from the item's state. ActivateAfterAlign makes the
 * later switch without reading that state.
 */
#include "game/home/home_item.h"

#include "game/home/home_room_controller.h"

namespace {
template <class R>
void Shade(const std::vector<engine::Ref<R>>& renderers, const std::shared_ptr<engine::Material>& shadow) {
  for (const auto& renderer : renderers) {
    if (!renderer) continue;
    std::vector<std::shared_ptr<engine::Material>> slots(renderer->sharedMaterials().size(), shadow);
    // A renderer that lists no materials still gets one slot, as it would otherwise be handed an
    // empty list.
    if (slots.empty()) slots.push_back(shadow);
    renderer->SetSharedMaterials(std::move(slots));
  }
}

template <class R>
std::vector<engine::Ref<R>> RenderersBelow(const engine::GameObject& object) {
  std::vector<engine::Ref<R>> found;
  for (R* renderer : object.GetComponentsInChildren<R>(true)) found.emplace_back(renderer);
  return found;
}
}  // namespace

// A missing item counts as locked, so exactly one of these three states holds at a time.
bool HomeItem::IsLocked() const { return !item || !item->IsUnlock(); }
bool HomeItem::IsAligned() const { return item && item->IsUnlock() && item->IsAligned(); }
bool HomeItem::IsUnaligned() const { return item && item->IsUnlock() && !item->IsAligned(); }

void HomeItem::Start() {
  if (!OriginalObject) return;
  OriginalObject->SetActive(false);
  if (TransparantObject) {
    TransparantObject->SetActive(false);
    MeshRenderers = RenderersBelow<engine::MeshRenderer>(*TransparantObject);
    SkinnedMeshRenderers = RenderersBelow<engine::SkinnedMeshRenderer>(*TransparantObject);
  }
  if (HomeRoomController::Instance) Initialize();
}

void HomeItem::Initialize() {
  if (IsAligned()) {
    gameObject()->SetActive(true);
    if (OriginalObject) OriginalObject->SetActive(true);
    return;
  }
  const auto shadow = HomeRoomController::Instance ? HomeRoomController::Instance->ShadowMaterial : nullptr;
  // Without a shadow material the placeholder is still shown, in its own materials.
  if (shadow) {
    if (isSkinnedMeshRenderer) Shade(SkinnedMeshRenderers, shadow);
    Shade(MeshRenderers, shadow);
  }
  if (TransparantObject) TransparantObject->SetActive(true);
}

void HomeItem::ActivateAfterAlign() {
  if (TransparantObject) TransparantObject->SetActive(false);
  if (OriginalObject) OriginalObject->SetActive(true);
}
