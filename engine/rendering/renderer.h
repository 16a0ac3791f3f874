#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/rendering/bounds.h"
#include "engine/rendering/material.h"

namespace engine {

// Base of the components that draw their object. A renderer has material slots; each holds a
// shared material (an asset other renderers may use too) or this renderer's own instance.
// Asking for `material()` or `materials()` turns shared slots into instances: copies only this
// renderer changes.
class Renderer : public Component {
 public:
  // A disabled renderer draws nothing; it keeps its materials.
  bool enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The first slot, whatever it holds; null when there are no slots.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The first slot as this renderer's own instance, cloned from the shared material on first use.
  std::shared_ptr<Material> material();
  // Makes `material` the first slot's instance as it is (no copy).
  void SetMaterial(std::shared_ptr<Material> material);

  // The same for every slot: sharedMaterials as they are, materials cloning each shared one
  // into this renderer's own on first use (null slots stay null). The setters replace all the
  // slots, SetMaterials taking the given ones as this renderer's own.
  std::vector<std::shared_ptr<Material>> sharedMaterials() const;
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The world-space box around what the renderer draws.
  Bounds bounds() const;
  // The same box in the object's own space.
  virtual Bounds localBounds() const = 0;

 private:
  struct Slot {
    std::shared_ptr<Material> material;
    bool instance = false;
  };
  void SetFirst(std::shared_ptr<Material> material, bool instance);
  void SetAll(std::vector<std::shared_ptr<Material>> materials, bool instance);
  std::shared_ptr<Material> Instance(Slot& slot);

  bool enabled_ = true;
  std::vector<Slot> slots_;
};

}  // namespace engine
