#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace FeskTools {

// Inactive copies of a few templates, handed out by the template they were made from.
class PoolManager {
 public:
  // The templates the pool copies.
  void SetUnits(std::vector<engine::Template> units) { _units = std::move(units); }
  // Deactivates the object and keeps it.
  void AddObjectToPool(engine::GameObject* target);
  // The first pooled copy named like units[index], activated and taken out; a new active copy
  // of that unit when none is pooled. std::out_of_range for an index past the units.
  engine::GameObject* GetObjectFromPool(int index);
  // A random pooled copy, activated and taken out; a new copy of a random unit when the pool is
  // empty, and null when there are no units either.
  engine::GameObject* GetRandomObjectFromPool();
  // Destroys every pooled copy.
  void ClearPool();
  // The number of units.
  int GetObjectCount() const { return static_cast<int>(_units.size()); }

 private:
  engine::GameObject* Take(std::size_t slot);
  static engine::GameObject* NewCopy(const engine::Template& unit);

  std::vector<engine::Template> _units;
  std::vector<engine::Ref<engine::GameObject>> _objectsInPool;
};

}  // namespace FeskTools
