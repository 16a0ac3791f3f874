#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/keyed_list.h"
#include "framework/core/smart_property.h"

namespace Tessarin {

// A tree of named text values and named sub-trees, addressed by "/"-separated paths
// ("servicesFacade/servicesConfig/assetsServiceType"). A key is unique within one level
// across values and sub-trees; both keep their insertion order. An array is a tree with a
// sequential layout whose keys are the element indexes "0", "1", ... Main thread only.
class PropertyTree {
 public:
  using Property = SmartProperty<std::string>;
  using PropertyPtr = std::shared_ptr<Property>;
  using TreePtr = std::shared_ptr<PropertyTree>;

  static constexpr std::string_view ConfigTreeSeparatorChar = "/";

  PropertyTree() = default;
  // An empty tree, written as a JSON array when `sequentialLayout` (its keys are then indexes).
  explicit PropertyTree(bool sequentialLayout) : sequential_(sequentialLayout) {}
  // Deep copies: values and sub-trees are copied, subscribers are not.
  PropertyTree(const PropertyTree& other);
  PropertyTree& operator=(const PropertyTree& other);
  PropertyTree(PropertyTree&&) noexcept = default;
  PropertyTree& operator=(PropertyTree&&) noexcept = default;
  virtual ~PropertyTree() = default;

  // Whether the level stands for a JSON array rather than an object.
  bool HasSequentialLayout() const { return sequential_; }
  void SetSequentialLayout(bool sequential) { sequential_ = sequential; }

  // Raised after a change of this level (once per merge).
  engine::Event<>& ObjectChanged();

  // The value holder at `key`, or null.
  Property* GetProperty(std::string_view key);
  const Property* GetProperty(std::string_view key) const;
  // The value holder at `key`, made with `defaultValue` (with every missing sub-tree on the
  // path) when missing; null when a level on the way or the key itself is taken by the other
  // kind of entry.
  Property* GetProperty(std::string_view key, std::string_view defaultValue);
  // The sub-tree at `key`, or null; a missing level on the way logs a warning.
  PropertyTree* GetPropertyTree(std::string_view key);
  const PropertyTree* GetPropertyTree(std::string_view key) const;

  // Whether the path holds a value, a sub-tree, or either; a missing level on the way gives false.
  bool ContainsKey(std::string_view key) const { return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key); }
  bool ContainsPropertyKey(std::string_view key) const;
  bool ContainsPropertyTreeKey(std::string_view key) const;

  // Adding at a key that is taken hands an ArgumentException to Exceptions::Throw. Missing
  // levels on the way are made.
  void AddProperty(std::string_view key, std::string value);
  void AddProperty(std::string_view key, PropertyPtr property);
  void AddOrUpdateProperty(std::string_view key, std::string value);
  void AddPropertyTree(std::string_view key, TreePtr tree);
  void AddPropertyTree(std::string_view key, const PropertyTree& tree) {
    AddPropertyTree(key, std::make_shared<PropertyTree>(tree));
  }
  // Removes the value (or the sub-tree) at the path and raises ObjectChanged on its level; false
  // when there is none.
  bool RemoveProperty(std::string_view key);
  bool RemovePropertyTree(std::string_view key);

  // Sets the entry `key` of this level itself (no path, "/" is part of the key), replacing a
  // value or sub-tree of that key. Raises no event: for code that builds trees.
  void PutProperty(std::string key, PropertyPtr property);
  void PutPropertyTree(std::string key, TreePtr tree);
  // Adds the entry `key` to this level itself; the key must be free at this level (parsers
  // that make keys of their own).
  void AppendProperty(std::string key, PropertyPtr property) { properties_.Add(std::move(key), std::move(property)); }
  void AppendPropertyTree(std::string key, TreePtr tree) { trees_.Add(std::move(key), std::move(tree)); }
  bool ContainsEntry(std::string_view key) const { return properties_.Contains(key) || trees_.Contains(key); }
  // Removes the value or sub-tree `key` of this level itself; whether there was one.
  bool EraseEntry(std::string_view key) { return properties_.Remove(key) || trees_.Remove(key); }

  // Merges `patch` into this tree: sub-trees merge recursively, values replace values, a
  // value "null" replaces a sub-tree. Changed holders raise their events after the whole
  // merge, then each merged level raises ObjectChanged once.
  virtual void Update(const PropertyTree& patch);

  // This level's entries.
  const KeyedList<PropertyPtr>& properties() const { return properties_; }
  const KeyedList<TreePtr>& propertyTrees() const { return trees_; }
  bool empty() const { return properties_.empty() && trees_.empty(); }

 protected:
  virtual void OnObjectChanged();

  struct ChangedValue {
    PropertyPtr property;
    std::string oldValue;
  };
  // What a merge changed, for raising the events once it is complete.
  struct Changes {
    std::vector<ChangedValue> values;
    std::vector<PropertyTree*> levels;  // deepest first
  };

  // The silent parts of Update and of assigning a whole new content: they change the tree and
  // collect what changed; Raise then sends the events.
  void Merge(const PropertyTree& patch, Changes& changes);
  // Makes this tree equal to `target`, keeping the holders (and their subscribers) of values
  // that stay; whether anything changed.
  bool Assign(const PropertyTree& target, Changes& changes);
  static void Raise(Changes& changes);

 private:
  // The level that holds the last part of `key`, and that part; null when a level is missing.
  std::pair<PropertyTree*, std::string_view> LevelOf(std::string_view key, bool& missingOnTheWay) const;
  // The same, making missing levels; null when a level on the way is a value.
  std::pair<PropertyTree*, std::string_view> MakeLevelOf(std::string_view key);
  bool AddValueHere(std::string_view key, PropertyPtr property);
  static void SetValueFrom(Property& mine, const Property& patch, Changes& changes, const PropertyPtr& holder);
  void RaiseObjectChanged();

  KeyedList<PropertyPtr> properties_;
  KeyedList<TreePtr> trees_;
  bool sequential_ = false;
  bool disableEvents_ = false;
  std::unique_ptr<engine::Event<>> objectChanged_;
};

}  // namespace Tessarin
