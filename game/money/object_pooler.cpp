/*
 * Keeps inactive money copies ready and finds them again by exact value. Awake picks the template
 * list for the game type, and LearnUnits then makes a trial copy per template to read its value
 * into units_. StartObjectPool and GetPooledObject both rely on that table, so Awake has to run
 * before either.
 */
#include "game/money/object_pooler.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/lifetime.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/money/money_base.h"

namespace {
// NAN compares unequal to everything, so an object without a MoneyBase never matches a requested
// value.
float ValueOf(const engine::GameObject* object) {
  const MoneyBase* piece = object ? object->GetComponent<MoneyBase>() : nullptr;
  return piece ? piece->baseValue : NAN;
}
}  // namespace

void ObjectPooler::Awake() {
  SharedInstance = this;
  const bool crypto = GamePlayManager::Instance && GamePlayManager::Instance->gameType == GameType::cryptoToItem;
  thePool = crypto ? itemsToPoolCrypto : itemsToPool;
}

engine::GameObject* ObjectPooler::MakeCopy(const engine::Template& templ) {
  // Made inactive, so a copy takes no part in the scene (nor in physics) until it is used.
  engine::GameObject* copy = engine::Engine::Current().BuildTemplate(templ.name(), [this](engine::GameObject* object) {
    object->transform()->SetParent(transform(), false);
    object->SetActive(false);
  });
  if (copy) pooledObjects.push_back(copy);
  return copy;
}

void ObjectPooler::LearnUnits() {
  if (unitsLearned_) return;
  unitsLearned_ = true;
  // A template's unit is the value of the piece it makes.
  for (const ObjectPoolItem& item : thePool) {
    engine::GameObject* probe = MakeCopy(item.objectToPool);
    if (!probe) continue;
    // MakeCopy has just appended the probe, so it is the last entry; it must leave the list before
    // it is destroyed.
    pooledObjects.pop_back();
    units_.push_back({item.objectToPool, ValueOf(probe), item.shouldExpand});
    engine::DestroyImmediate(probe);
  }
}

void ObjectPooler::StartObjectPool(float topValue) {
  LearnUnits();
  const bool crypto = GamePlayManager::Instance && GamePlayManager::Instance->gameType == GameType::cryptoToItem;
  float t = topValue;
  for (std::size_t i = crypto ? 0 : 1; i < Calculator::moneyUnits.size(); ++i) {
    const float unit = Calculator::moneyUnits[i];
    if (!(unit < t)) continue;
    const int copies = Calculator::CalculatePoolAmountForUnit(t, static_cast<int>(i));
    // Leaves part of t for the smaller units. With t = 37 and unit 10, 6 copies take off (6 - 4) *
    // 10 = 20, and the walk goes on with 17.
    t -= static_cast<float>(copies - 4) * unit;
    for (const Unit& candidate : units_) {
      if (candidate.value != unit) continue;
      for (int k = 0; k < copies; ++k) MakeCopy(candidate.templ);
    }
  }
}

engine::GameObject* ObjectPooler::GetPooledObject(float moneyValue) {
  // A copy counts as free until it is activated, so asking twice without activating the first
  // answer gives the same copy again.
  for (const auto& object : pooledObjects) {
    if (object && !object->activeSelf() && ValueOf(object.get()) == moneyValue) return object.get();
  }
  LearnUnits();
  for (const Unit& unit : units_) {
    if (unit.value == moneyValue && unit.shouldExpand) return MakeCopy(unit.templ);
  }
  return nullptr;
}
