#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

// One money template the pool can copy; its MoneyBase value names the unit.
struct ObjectPoolItem {
  engine::Template objectToPool;
  // Not used by the pool.
  int amountToPool = 0;
  // More copies may be made when none is free.
  bool shouldExpand = true;
};

// Every bill and coin of a level: inactive copies made before play, handed out by value and
// grown when a unit runs out. Copies are children of the pooler, never destroyed by it, and
// free while inactive. The last pooler created is the shared one.
class ObjectPooler : public engine::Behaviour {
 public:
  static inline engine::Ref<ObjectPooler> SharedInstance;

  std::vector<ObjectPoolItem> itemsToPool;
  std::vector<ObjectPoolItem> itemsToPoolCrypto;
  // Every copy made, active or not, in creation order.
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
  std::vector<ObjectPoolItem> thePool;

  // Makes floor(t / u) + 3 copies of every unit u below the top value, walking down the units.
  void StartObjectPool(float topValue);
  // The first free copy of exactly this value, else a new copy of an expandable template of
  // it, else null. The caller places and activates it.
  engine::GameObject* GetPooledObject(float moneyValue);

  void Awake() override;

 private:
  struct Unit {
    engine::Template templ;
    float value;
    bool shouldExpand;
  };
  engine::GameObject* MakeCopy(const engine::Template& templ);
  void LearnUnits();

  std::vector<Unit> units_;
  bool unitsLearned_ = false;
};
