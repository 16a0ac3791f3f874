/*
 * Turns the root asset's references into plain pointer lists and binds its members to the names
 * used in the data.
 */
#include "game/level/level_parent.h"

namespace {
template <class T>
std::vector<const T*> Targets(const std::vector<engine::AssetRef<T>>& refs) {
  std::vector<const T*> targets;
  targets.reserve(refs.size());
  // Nothing is filtered out, so a target keeps the index of its reference, which level and gift
  // box indexes rely on.
  for (const auto& ref : refs) targets.push_back(ref.get());
  return targets;
}
}  // namespace

std::vector<const Level*> LevelParent::Levels() const { return Targets(AllLevelList); }
std::vector<const GiftBox*> LevelParent::GiftBoxList() const { return Targets(GiftBoxes); }

void LevelParent::DeclareFields(engine::DataFields<LevelParent>& fields) {
  fields.Add("AllLevelList", &LevelParent::AllLevelList)
      .Add("GiftBoxes", &LevelParent::GiftBoxes)
      .Add("AllItemList", &LevelParent::AllItemList)
      .Add("AllAnimalBanks", &LevelParent::AllAnimalBanks);
}
