#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "game/baskets/item.h"

// One item's spot on a room shelf: the real model once the item is placed, a see-through
// placeholder until then.
class HomeItem : public engine::Behaviour {
 public:
  const Item* item = nullptr;
  // The placeholder's renderers, collected on the first frame.
  std::vector<engine::Ref<engine::MeshRenderer>> MeshRenderers;
  bool isSkinnedMeshRenderer = false;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinnedMeshRenderers;
  engine::Ref<engine::GameObject> OriginalObject;
  engine::Ref<engine::GameObject> TransparantObject;

  // Bought (or unlocked by an upgrade) and not placed yet.
  bool IsUnaligned() const;
  bool IsLocked() const;
  bool IsAligned() const;

  // A placed item shows its model; any other shows the placeholder in the room's shadow
  // material.
  void Initialize();
  // The item has landed: the placeholder gives way to the model.
  void ActivateAfterAlign();

  void Start() override;
};
