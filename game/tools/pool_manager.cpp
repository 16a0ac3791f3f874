/*
 * Reuses deactivated objects instead of creating new ones. Objects enter the pool inactive and
 * leave it active, either by matching a unit's name or at random, and a fresh copy is made when
 * nothing suitable is pooled. The name is the sole link between a pooled object and its template.
 * Destroyed entries are purged before each lookup.
 */
#include "game/tools/pool_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/random.h"

namespace FeskTools {

namespace {
// Pooled objects can be destroyed elsewhere while they wait, which leaves empty references behind.
void DropDestroyed(std::vector<engine::Ref<engine::GameObject>>& pool) {
  std::erase_if(pool, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
}
}  // namespace

void PoolManager::AddObjectToPool(engine::GameObject* target) {
  if (!target) return;
  target->SetActive(false);
  _objectsInPool.emplace_back(target);
}

// Expects a valid slot holding a live object, which the callers ensure by purging first. The
// pointer is read before the erase removes its reference.
engine::GameObject* PoolManager::Take(std::size_t slot) {
  engine::GameObject* object = _objectsInPool[slot].get();
  _objectsInPool.erase(_objectsInPool.begin() + static_cast<std::ptrdiff_t>(slot));
  object->SetActive(true);
  return object;
}

engine::GameObject* PoolManager::NewCopy(const engine::Template& unit) {
  engine::GameObject* copy = engine::Instantiate(unit);
  if (!copy) return nullptr;
  // Lookup by index compares names, so a copy with another name would not be found again once
  // returned to the pool.
  copy->SetName(unit.name());
  copy->SetActive(true);
  return copy;
}

engine::GameObject* PoolManager::GetObjectFromPool(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _units.size()) {
    throw std::out_of_range("no pool unit " + std::to_string(index) + " of " + std::to_string(_units.size()));
  }
  DropDestroyed(_objectsInPool);
  const engine::Template& unit = _units[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < _objectsInPool.size(); ++i) {
    if (_objectsInPool[i]->name() == unit.name()) return Take(i);
  }
  return NewCopy(unit);
}

engine::GameObject* PoolManager::GetRandomObjectFromPool() {
  DropDestroyed(_objectsInPool);
  if (!_objectsInPool.empty()) {
    // The integer Range has to leave out its upper bound here, as size() is one past the last
    // slot. The draw is by entry, so a unit with more pooled copies comes up more often.
    return Take(static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_objectsInPool.size()))));
  }
  if (_units.empty()) return nullptr;
  return NewCopy(_units[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_units.size())))]);
}

// Objects already handed out are no longer listed and stay untouched.
void PoolManager::ClearPool() {
  for (const auto& object : _objectsInPool) {
    if (object) engine::Destroy(object.get());
  }
  _objectsInPool.clear();
}

}  // namespace FeskTools
