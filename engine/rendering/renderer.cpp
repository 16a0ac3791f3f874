/*
 * Manages a renderer's material slots, each a material with a flag telling whether it is this
 * renderer's own. The shared setters store materials with the flag off and the others with it on;
 * the shared getters read slots untouched, while material() and materials() pass them through
 * Instance, which clones on demand. After that the shared getters return the clone as well.
 */
#include "engine/rendering/renderer.h"

#include "engine/core/transform.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const { return slots_.empty() ? nullptr : slots_.front().material; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) { SetFirst(std::move(material), false); }

std::shared_ptr<Material> Renderer::material() { return slots_.empty() ? nullptr : Instance(slots_.front()); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) { SetFirst(std::move(material), true); }

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
  std::vector<std::shared_ptr<Material>> result;
  for (const Slot& slot : slots_) result.push_back(slot.material);
  return result;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { SetAll(std::move(materials), false); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  std::vector<std::shared_ptr<Material>> result;
  for (Slot& slot : slots_) result.push_back(Instance(slot));
  return result;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetAll(std::move(materials), true); }

// Computed anew on each call, so it follows the transform and whatever localBounds() gives at that
// moment.
Bounds Renderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

void Renderer::SetFirst(std::shared_ptr<Material> material, bool instance) {
  // Creates the first slot if needed; further slots keep their materials.
  if (slots_.empty()) slots_.emplace_back();
  slots_.front() = {std::move(material), instance};
}

void Renderer::SetAll(std::vector<std::shared_ptr<Material>> materials, bool instance) {
  // The slot count becomes the list's length, and null entries still take a slot.
  slots_.clear();
  for (auto& material : materials) slots_.push_back({std::move(material), instance});
}

std::shared_ptr<Material> Renderer::Instance(Slot& slot) {
  // The flag makes this happen once per slot, so repeated calls return the same clone. Two slots
  // sharing one material get separate clones. An empty slot stays shared and yields null.
  if (!slot.instance && slot.material) {
    slot.material = slot.material->CloneInstance();
    slot.instance = true;
  }
  return slot.material;
}

}  // namespace engine
