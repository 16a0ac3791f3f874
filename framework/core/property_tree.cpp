/*
 * Stores configuration as nested levels of values and sub-trees and resolves slash-separated paths
 * through them. Path operations first find the level that owns the last part, with LevelOf for
 * lookups or MakeLevelOf when missing levels may be made, and then work on that level's two lists.
 * Single edits raise the level's event right away. Update instead merges silently, records the
 * changes and raises the events at the end, so handlers see the finished tree. Even a const lookup
 * may extend a list's hash index, so it counts as a write where threads are concerned.
 */
#include "framework/core/property_tree.h"

#include "framework/json/json_property.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin {

using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonProperty;
using Utility::Exceptions;

namespace {

std::string DuplicatePropertyMessage(std::string_view key) {
  return "A property with the same key '" + std::string(key) +
         "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want different "
         "behaviour.";
}

std::string DuplicateTreeMessage(std::string_view key) {
  return "A property tree with the same key '" + std::string(key) + "' already exists in the property tree.";
}

}  // namespace

// Each sub-tree is copied through this same constructor, so no level is shared with the source,
// and a sub-tree of a derived class becomes a plain PropertyTree.
PropertyTree::PropertyTree(const PropertyTree& other) : sequential_(other.sequential_) {
  for (const auto& [key, value] : other.properties_) properties_.Add(key, value->Clone());
  for (const auto& [key, tree] : other.trees_) trees_.Add(key, std::make_shared<PropertyTree>(*tree));
}

PropertyTree& PropertyTree::operator=(const PropertyTree& other) {
  if (this == &other) return *this;
  // The copy is complete before anything is replaced, because `other` may be a sub-tree of this
  // tree and could be destroyed with the old trees_. This level's objectChanged_ is not touched,
  // so its subscribers stay.
  PropertyTree copy(other);
  properties_ = std::move(copy.properties_);
  trees_ = std::move(copy.trees_);
  sequential_ = copy.sequential_;
  return *this;
}

// The event is made on first request; until then OnObjectChanged finds a null pointer and does
// nothing.
engine::Event<>& PropertyTree::ObjectChanged() {
  if (!objectChanged_) objectChanged_ = std::make_unique<engine::Event<>>();
  return *objectChanged_;
}

void PropertyTree::OnObjectChanged() {
  if (objectChanged_) objectChanged_->Invoke();
}

// Single edits go through this check. Raise calls OnObjectChanged directly and does not look at
// disableEvents_.
void PropertyTree::RaiseObjectChanged() {
  if (!disableEvents_) OnObjectChanged();
}

// For `a/b/c` the loop steps into `a`, then `b`, and returns level `b` with `c`; a key without a
// slash returns this level. The last part is not checked for existence. It is a view into the
// caller's text, so that text must outlive the result. A value on the way counts as missing,
// because only trees_ is searched.
std::pair<PropertyTree*, std::string_view> PropertyTree::LevelOf(std::string_view key, bool& missingOnTheWay) const {
  auto* level = const_cast<PropertyTree*>(this);
  missingOnTheWay = false;
  for (auto slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/')) {
    const TreePtr* next = level->trees_.Find(key.substr(0, slash));
    if (!next) {
      missingOnTheWay = true;
      return {nullptr, key};
    }
    level = next->get();
    key = key.substr(slash + 1);
  }
  return {level, key};
}

std::pair<PropertyTree*, std::string_view> PropertyTree::MakeLevelOf(std::string_view key) {
  PropertyTree* level = this;
  for (auto slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/')) {
    const std::string_view head = key.substr(0, slash);
    if (TreePtr* next = level->trees_.Find(head)) {
      level = next->get();
    } else {
      // A key may not name both a value and a sub-tree, so a value here blocks the path instead of
      // being replaced.
      if (level->properties_.Contains(head)) return {nullptr, key};
      level = level->trees_.Add(std::string(head), std::make_shared<PropertyTree>()).get();
      // The event belongs to the parent level, which gained the entry, and is raised for each
      // level made.
      level->RaiseObjectChanged();
    }
    key = key.substr(slash + 1);
  }
  return {level, key};
}

PropertyTree::Property* PropertyTree::GetProperty(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level) return nullptr;
  PropertyPtr* found = level->properties_.Find(leaf);
  return found ? found->get() : nullptr;
}

const PropertyTree::Property* PropertyTree::GetProperty(std::string_view key) const {
  return const_cast<PropertyTree*>(this)->GetProperty(key);
}

PropertyTree::Property* PropertyTree::GetProperty(std::string_view key, std::string_view defaultValue) {
  if (Property* existing = GetProperty(key)) return existing;
  auto [level, leaf] = MakeLevelOf(key);
  // The lookup above has ruled out a value at this key, so only a sub-tree can still hold it. This
  // conflict gives null and is not handed to Exceptions::Throw.
  if (!level || level->trees_.Contains(leaf)) return nullptr;
  auto property = std::make_shared<JsonProperty>(std::string(defaultValue), JsonObjectType::String);
  level->properties_.Add(std::string(leaf), property);
  level->RaiseObjectChanged();
  return property.get();
}

PropertyTree* PropertyTree::GetPropertyTree(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level) {
    // A missing last part gives null without a warning: `a/b` warns only when `a` is not a
    // sub-tree.
    if (missing) Log::WarningFormat("Requested path {0} cannot be resolved in property tree ", key);
    return nullptr;
  }
  TreePtr* found = level->trees_.Find(leaf);
  return found ? found->get() : nullptr;
}

const PropertyTree* PropertyTree::GetPropertyTree(std::string_view key) const {
  return const_cast<PropertyTree*>(this)->GetPropertyTree(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  return level && level->properties_.Contains(leaf);
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  return level && level->trees_.Contains(leaf);
}

// With `a/b` already taken the message names `b`; when `a` itself is a value it names the whole
// `a/b`. The returns after Throw keep the tree unchanged should Throw hand control back.
bool PropertyTree::AddValueHere(std::string_view key, PropertyPtr property) {
  auto [level, leaf] = MakeLevelOf(key);
  if (!level) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(key), "key"));
    return false;
  }
  if (level->properties_.Contains(leaf) || level->trees_.Contains(leaf)) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(leaf), "key"));
    return false;
  }
  level->properties_.Add(std::string(leaf), std::move(property));
  level->RaiseObjectChanged();
  return true;
}

void PropertyTree::AddProperty(std::string_view key, std::string value) {
  AddValueHere(key, std::make_shared<JsonProperty>(std::move(value), JsonObjectType::String));
}

void PropertyTree::AddProperty(std::string_view key, PropertyPtr property) {
  if (!property) {
    Exceptions::Throw(ArgumentNullException("property"));
    return;
  }
  AddValueHere(key, std::move(property));
}

// An existing holder is kept and given the new text, so pointers to it stay valid. The level's
// event is raised even when the text is the same as before.
void PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
  if (Property* existing = GetProperty(key)) {
    existing->SetValue(std::move(value));
    bool missing = false;
    if (auto [level, leaf] = LevelOf(key, missing); level) level->RaiseObjectChanged();
    return;
  }
  AddProperty(key, std::move(value));
}

// Stores the given pointer itself, so later changes made through the caller's pointer show up in
// this tree.
void PropertyTree::AddPropertyTree(std::string_view key, TreePtr tree) {
  if (!tree) {
    Exceptions::Throw(ArgumentNullException("tree"));
    return;
  }
  auto [level, leaf] = MakeLevelOf(key);
  if (!level || level->properties_.Contains(leaf) || level->trees_.Contains(leaf)) {
    Exceptions::Throw(ArgumentException(DuplicateTreeMessage(level ? leaf : key), "key"));
    return;
  }
  level->trees_.Add(std::string(leaf), std::move(tree));
  level->RaiseObjectChanged();
}

// Only the entry goes; the levels above it stay, even when they end up empty.
bool PropertyTree::RemoveProperty(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level || !level->properties_.Remove(leaf)) return false;
  level->RaiseObjectChanged();
  return true;
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level || !level->trees_.Remove(leaf)) return false;
  level->RaiseObjectChanged();
  return true;
}

void PropertyTree::PutProperty(std::string key, PropertyPtr property) {
  // Removing the sub-tree first keeps the key unique across both lists. A replaced value keeps its
  // position, but subscribers of the old holder are not carried over to the new one.
  trees_.Remove(key);
  if (PropertyPtr* existing = properties_.Find(key)) {
    *existing = std::move(property);
  } else {
    properties_.Add(std::move(key), std::move(property));
  }
}

void PropertyTree::PutPropertyTree(std::string key, TreePtr tree) {
  properties_.Remove(key);
  if (TreePtr* existing = trees_.Find(key)) {
    *existing = std::move(tree);
  } else {
    trees_.Add(std::move(key), std::move(tree));
  }
}

// The JSON type is set apart from the value, and a new type alone is not recorded here. The record
// holds its own shared pointer, so the value lives until Raise even if a handler removes it from
// the tree.
void PropertyTree::SetValueFrom(Property& mine, const Property& patch, Changes& changes, const PropertyPtr& holder) {
  if (auto* json = dynamic_cast<JsonProperty*>(&mine)) json->SetObjectType(Serialization::Json::ObjectTypeOf(patch));
  std::string old = mine.Value();
  if (mine.Update(patch.Value())) changes.values.push_back({holder, std::move(old)});
}

// Entries that the patch does not mention stay. Sub-levels record themselves during the recursion,
// before this level does, which gives the deepest-first order. Each visited level is recorded,
// changed or not, while newly copied sub-trees are not.
void PropertyTree::Merge(const PropertyTree& patch, Changes& changes) {
  disableEvents_ = true;
  for (const auto& [key, tree] : patch.trees_) {
    if (TreePtr* mine = trees_.Find(key)) {
      (*mine)->Merge(*tree, changes);
    } else {
      properties_.Remove(key);
      trees_.Add(key, std::make_shared<PropertyTree>(*tree));
    }
  }
  for (const auto& [key, value] : patch.properties_) {
    if (trees_.Contains(key)) {
      // Over a sub-tree `a`, the value "null" leaves `a` as a value, while "5" leaves the sub-tree
      // in place and logs.
      if (value->Value() == "null") {
        trees_.Remove(key);
        properties_.Add(key, value->Clone());
      } else {
        Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
      }
    } else if (PropertyPtr* mine = properties_.Find(key)) {
      SetValueFrom(**mine, *value, changes, *mine);
    } else {
      properties_.Add(key, value->Clone());
    }
  }
  disableEvents_ = false;
  changes.levels.push_back(this);
}

// Unlike Merge, this removes what the target lacks and records a level only when it or something
// below it changed. Removals come first, so a key that changes kind is free before it is added
// again. Entries that stay keep their position and new ones are appended, so the order may differ
// from the target's.
bool PropertyTree::Assign(const PropertyTree& target, Changes& changes) {
  bool changed = sequential_ != target.sequential_;
  const std::size_t valuesBefore = changes.values.size();
  sequential_ = target.sequential_;
  // Keys are gathered first, because removing inside the loop would invalidate its iterators.
  std::vector<std::string> gone;
  for (const auto& entry : properties_) {
    if (!target.properties_.Contains(entry.key)) gone.push_back(entry.key);
  }
  for (const auto& key : gone) properties_.Remove(key);
  changed = changed || !gone.empty();
  gone.clear();
  for (const auto& entry : trees_) {
    if (!target.trees_.Contains(entry.key)) gone.push_back(entry.key);
  }
  for (const auto& key : gone) trees_.Remove(key);
  changed = changed || !gone.empty();
  for (const auto& [key, value] : target.properties_) {
    if (PropertyPtr* mine = properties_.Find(key)) {
      const auto typeBefore = Serialization::Json::ObjectTypeOf(**mine);
      SetValueFrom(**mine, *value, changes, *mine);
      // A change of type alone leaves no entry in changes.values, so it has to be noticed here.
      changed = changed || typeBefore != Serialization::Json::ObjectTypeOf(**mine);
    } else {
      properties_.Add(key, value->Clone());
      changed = true;
    }
  }
  for (const auto& [key, tree] : target.trees_) {
    if (TreePtr* mine = trees_.Find(key)) {
      // The call stands on the left so that it still runs once `changed` is true.
      changed = (*mine)->Assign(*tree, changes) || changed;
    } else {
      trees_.Add(key, std::make_shared<PropertyTree>(*tree));
      changed = true;
    }
  }
  // Value changes show only in the shared list, so growth is the sign: from 2 entries before to 3
  // now means a change here or below.
  changed = changed || changes.values.size() != valuesBefore;
  if (changed) changes.levels.push_back(this);
  return changed;
}

// When `a/b` changes, the holder of `b` reports first, then level `a`, then the root.
void PropertyTree::Raise(Changes& changes) {
  for (const auto& [property, oldValue] : changes.values) property->SendUpdateEvent(oldValue);
  for (PropertyTree* level : changes.levels) level->OnObjectChanged();
}

void PropertyTree::Update(const PropertyTree& patch) {
  Changes changes;
  Merge(patch, changes);
  Raise(changes);
}

}  // namespace Tessarin
