/*
 * Keeps a tree of text properties and nested levels, reached by a key or by a path with '/'
 * between keys. A level has two slot lists, values and sub-trees, whose nodes, key texts and
 * arrays live in a TreeDocument: a root owns it through owned_, a level below only points at it
 * through document_. Removing or replacing an entry touches its slot and leaves the node in the
 * document. Add and Remove calls split paths and raise ObjectChanged, while Put calls and
 * EraseEntry take the key whole and raise nothing. Merge and Assign collect their changes first,
 * and Raise sends the events afterwards.
 */
#include "framework/core/property_tree.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <unordered_map>

#include "framework/core/tree_document.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin {

using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonProperty;
using Utility::Exceptions;

// What few levels need: subscribers, and the hash indexes of large levels, which look-ups
// bring up to date so that building a level is appends alone.
struct PropertyTree::Extras {
  struct Index {
    // Holds text keys only, as views of the key texts in the document's storage; keys that are
    // numbers are found without it.
    std::unordered_map<std::string_view, std::uint32_t> positions;
    // How many leading slots the index has taken in. Slots appended later are added by the next
    // look-up, and 0 makes it start over.
    std::uint32_t covered = 0;
  };
  engine::Event<> objectChanged;
  Index values;
  Index trees;
};

namespace {

// Levels this small are searched in place.
constexpr std::uint32_t kIndexFrom = 12;

std::string DuplicatePropertyMessage(std::string_view key) {
  return "A property with the same key '" + std::string(key) +
         "' already exists in the property tree. Consider using AddOrUpdateProperty method if you want different "
         "behaviour.";
}

std::string DuplicateTreeMessage(std::string_view key) {
  return "A property tree with the same key '" + std::string(key) + "' already exists in the property tree.";
}

}  // namespace

// ---- entry lists ----------------------------------------------------------------------------

template <class N>
void PropertyTree::ResetIndex() const {
  // Clears the positions but keeps Extras itself, because the level's subscribers live there too.
  // Needed whenever slots shift or the list is replaced, since the index maps a key to a position.
  if (!extras_) return;
  Extras::Index& index = std::is_same_v<N, Value> ? extras_->values : extras_->trees;
  index.positions.clear();
  index.covered = 0;
}

// Picks the cheapest search the list allows and returns kNoIndex when the key is absent. An
// ordered list holds number keys in ascending order, so a text key cannot be in it.
template <class N>
std::uint32_t PropertyTree::FindPosition(const SlotList<N>& list, const Key& key) const {
  const Slot<N>* first = list.data;
  const Slot<N>* last = list.data + list.size;
  if (list.ordered) {
    if (key.index == kNoIndex) return kNoIndex;
    // In a list without gaps a key sits at the position of its own number. With keys 3, 7, 9 a
    // search for 7 fails this test, as 7 is not below the size of 3, and the binary search finds
    // position 1.
    if (key.index < list.size && first[key.index].index == key.index) return key.index;
    const Slot<N>* at =
        std::lower_bound(first, last, key.index, [](const Slot<N>& slot, std::uint32_t index) { return slot.index < index; });
    return at != last && at->index == key.index ? static_cast<std::uint32_t>(at - first) : kNoIndex;
  }
  // Number keys are scanned for even in a large mixed list, because the hash index leaves them
  // out.
  if (list.size <= kIndexFrom || key.index != kNoIndex) {
    for (const Slot<N>* at = first; at != last; ++at) {
      if (Matches(*at, key)) return static_cast<std::uint32_t>(at - first);
    }
    return kNoIndex;
  }
  if (!extras_) extras_ = std::make_unique<Extras>();
  Extras::Index& index = std::is_same_v<N, Value> ? extras_->values : extras_->trees;
  for (std::uint32_t i = index.covered; i < list.size; ++i) {
    if (first[i].index == kNoIndex) index.positions.emplace(std::string_view(first[i].keyText, first[i].keySize), i);
  }
  index.covered = list.size;
  const auto found = index.positions.find(key.text);
  return found == index.positions.end() ? kNoIndex : found->second;
}

// Grows the array to exactly `capacity` and never shrinks it. Slots are moved as raw bytes; they
// hold pointers to their nodes, so a Value or level keeps its address when the list around it
// grows.
template <class N>
void PropertyTree::Reserve(SlotList<N>& list, std::uint32_t capacity) {
  if (capacity <= list.capacity) return;
  // The former array stays in the document's storage, which frees it with everything else.
  auto* data = static_cast<Slot<N>*>(Document().bytes.Allocate(sizeof(Slot<N>) * capacity));
  if (list.size) std::memcpy(static_cast<void*>(data), list.data, sizeof(Slot<N>) * list.size);
  list.data = data;
  list.capacity = capacity;
}

template <class N>
void PropertyTree::PushSlot(SlotList<N>& list, const Slot<N>& slot) {
  // Capacity runs 4, 8, 16 and so on, unless Reserve set another size beforehand.
  if (list.size == list.capacity) Reserve(list, std::max<std::uint32_t>(4, list.capacity * 2));
  // One text key, or a number not above the last one, ends the ordered state: 3 then 5 keeps it, 5
  // then 3 does not. Later appends cannot bring it back.
  list.ordered = list.ordered && slot.index != kNoIndex && (list.size == 0 || list.data[list.size - 1].index < slot.index);
  list.data[list.size++] = slot;
}

// Does not look for the key first, so the caller must know that it is absent. A number key is
// stored without text, which KeyText writes on demand; a text key is copied into the document, as
// the caller's view may end sooner.
template <class N>
void PropertyTree::AppendSlot(SlotList<N>& list, const Key& key, N* node) {
  if (key.index != kNoIndex) {
    PushSlot(list, Slot<N>{nullptr, 0, key.index, node});
    return;
  }
  const std::string_view text = Document().bytes.Copy(key.text);
  PushSlot(list, Slot<N>{text.data(), static_cast<std::uint32_t>(text.size()), kNoIndex, node});
}

template <class N>
bool PropertyTree::RemoveSlot(SlotList<N>& list, const Key& key) {
  const std::uint32_t at = FindPosition(list, key);
  if (at == kNoIndex) return false;
  // Closes the gap and so keeps the order of the rest, which also leaves an ordered list ordered.
  // The regions overlap, hence memmove.
  std::memmove(static_cast<void*>(list.data + at), list.data + at + 1, sizeof(Slot<N>) * (list.size - at - 1));
  --list.size;
  ResetIndex<N>();
  return true;
}

// Writes a number key's text into the slot at its first request and returns that text from then
// on, even though the method is const.
template <class N>
std::string_view PropertyTree::KeyText(const Slot<N>& slot) const {
  if (!slot.keyText && slot.index != kNoIndex) {
    // Ten characters hold the largest 32-bit number, 4294967295. No terminator is written, so the
    // length comes from the end pointer.
    char digits[10];
    const auto written = std::to_chars(digits, digits + sizeof digits, slot.index);
    const std::string_view text = document_->bytes.Copy(std::string_view(digits, written.ptr - digits));
    slot.keyText = text.data();
    slot.keySize = static_cast<std::uint32_t>(text.size());
  }
  return {slot.keyText, slot.keyText ? slot.keySize : 0};
}

// The views in the header reach these for both sorts of entries.
template std::uint32_t PropertyTree::FindPosition(const SlotList<PropertyTree::Value>&, const Key&) const;
template std::uint32_t PropertyTree::FindPosition(const SlotList<PropertyTree>&, const Key&) const;
template std::string_view PropertyTree::KeyText(const Slot<PropertyTree::Value>&) const;
template std::string_view PropertyTree::KeyText(const Slot<PropertyTree>&) const;

// ---- documents ------------------------------------------------------------------------------

detail::TreeDocument& PropertyTree::Document() {
  // Made on first use, so an empty tree has no document. A level below a root has document_ set
  // from its creation and therefore never makes one of its own.
  if (!document_) {
    owned_ = std::make_unique<detail::TreeDocument>();
    document_ = owned_.get();
  }
  return *document_;
}

PropertyTree::Value* PropertyTree::MakeValue(std::string text, Kind kind) {
  return Document().values.Make(std::move(text), kind);
}

// Hands over text and type only; subscribers of the source value are not carried along.
PropertyTree::Value* PropertyTree::CopyOf(const Value& value) {
  return Document().values.Make(std::in_place, value.Value(), value.ObjectType());
}

PropertyTree* PropertyTree::MakeLevel(bool sequential) {
  // Document() has to run before document_ is read in the next line, as it may be what sets it.
  // The new level belongs to no list until the caller puts it in one.
  PropertyTree* level = Document().levels.Make(sequential);
  level->document_ = document_;
  return level;
}

// Copies depth first, with CopyAsLevel calling back here for each sub-tree. Keys are appended
// unchecked, so none of them may be present in this level already.
void PropertyTree::CopyEntriesFrom(const PropertyTree& other) {
  Reserve(values_, values_.size + other.values_.size);
  Reserve(trees_, trees_.size + other.trees_.size);
  for (const Slot<Value>& slot : std::span(other.values_.data, other.values_.size)) {
    AppendSlot(values_, KeyOf(slot), CopyOf(*slot.node));
  }
  for (const Slot<PropertyTree>& slot : std::span(other.trees_.data, other.trees_.size)) {
    AppendSlot(trees_, KeyOf(slot), CopyAsLevel(*slot.node));
  }
}

PropertyTree* PropertyTree::CopyAsLevel(const PropertyTree& tree) {
  PropertyTree* level = MakeLevel(tree.sequential_);
  level->CopyEntriesFrom(tree);
  return level;
}

// Forgets the slots only: nodes stay in the document, and the level's subscribers stay with the
// level.
void PropertyTree::ClearEntries() {
  values_ = {};
  trees_ = {};
  ResetIndex<Value>();
  ResetIndex<PropertyTree>();
}

// Takes over a root's entries without copying them. The root's document is kept alive in this
// document's `adopted` list, because the entries and the levels below still point into it. `other`
// must be a root or have no document; a level of a foreign document is copied by the callers
// instead.
void PropertyTree::Adopt(PropertyTree&& other) {
  if (other.owned_) Document().adopted.push_back(std::move(other.owned_));
  values_ = other.values_;
  trees_ = other.trees_;
  sequential_ = other.sequential_;
  ResetIndex<Value>();
  ResetIndex<PropertyTree>();
  other.ClearEntries();
  // Without this, `other` would have a document_ but no owned_, which is how a level below a root
  // is recognised.
  other.document_ = nullptr;
}

PropertyTree::PropertyTree() = default;

PropertyTree::PropertyTree(bool sequentialLayout) : sequential_(sequentialLayout) {}

// Subscribers are not copied, and copying an empty tree makes no document.
PropertyTree::PropertyTree(const PropertyTree& other) : sequential_(other.sequential_) {
  if (!other.empty()) CopyEntriesFrom(other);
}

// Moves everything, subscribers and hash indexes included, and frees the document this tree owned
// before. `other` is left empty and without a document.
void PropertyTree::TakeDocument(PropertyTree& other) {
  values_ = other.values_;
  trees_ = other.trees_;
  document_ = other.document_;
  owned_ = std::move(other.owned_);
  extras_ = std::move(other.extras_);
  sequential_ = other.sequential_;
  other.values_ = {};
  other.trees_ = {};
  other.document_ = nullptr;
}

PropertyTree::PropertyTree(PropertyTree&& other) noexcept : sequential_(other.sequential_) {
  if (other.document_ && !other.owned_) {
    // A level of another document: its entries belong to that document.
    CopyEntriesFrom(other);
    // The entries are cleared, yet the level stays where it is in its own document, together with
    // its subscribers.
    other.ClearEntries();
    return;
  }
  TakeDocument(other);
}

PropertyTree& PropertyTree::operator=(const PropertyTree& other) {
  if (this == &other) return *this;
  if (document_ && !owned_) {
    // A level keeps its document: the copy is made apart first, as `other` may lie below it.
    PropertyTree* copy = CopyAsLevel(other);
    values_ = copy->values_;
    trees_ = copy->trees_;
    // The temporary level stays in the document's storage, so it must let go of the arrays that
    // this level now uses.
    copy->ClearEntries();
    ResetIndex<Value>();
    ResetIndex<PropertyTree>();
    sequential_ = other.sequential_;
    return *this;
  }
  // Built completely before the old document goes, as `other` may be a level inside it.
  PropertyTree copy(other);
  values_ = copy.values_;
  trees_ = copy.trees_;
  document_ = copy.document_;
  // Frees the old document, and `other` with it if it lay inside. From here on only `copy` may be
  // read, which is why sequential_ comes from there.
  owned_ = std::move(copy.owned_);
  copy.values_ = {};
  copy.trees_ = {};
  copy.document_ = nullptr;
  ResetIndex<Value>();
  ResetIndex<PropertyTree>();
  sequential_ = copy.sequential_;
  return *this;
}

PropertyTree& PropertyTree::operator=(PropertyTree&& other) noexcept {
  if (this == &other) return *this;
  if (other.document_ && !other.owned_) {
    // The copy is a root or empty, so the assignment below takes one of the other branches.
    // `other` is cleared before that, because it may be destroyed along with this tree's old
    // document.
    PropertyTree copy(other);
    other.ClearEntries();
    return *this = std::move(copy);
  }
  if (document_ && !owned_) {
    ClearEntries();
    Adopt(std::move(other));
    return *this;
  }
  TakeDocument(other);
  return *this;
}

// Defined here because Extras is a complete type only in this file. A root frees its document with
// owned_; for a level, document_ is a plain pointer that frees nothing.
PropertyTree::~PropertyTree() = default;

// ---- events ---------------------------------------------------------------------------------

engine::Event<>& PropertyTree::ObjectChanged() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return extras_->objectChanged;
}

void PropertyTree::OnObjectChanged() {
  // Without Extras nobody can have subscribed, so there is nothing to raise.
  if (extras_) extras_->objectChanged.Invoke();
}

void PropertyTree::RaiseObjectChanged() {
  // Direct changes pass through this check, whereas Raise calls OnObjectChanged itself and so
  // ignores the flag.
  if (!disableEvents_) OnObjectChanged();
}

// ---- paths ----------------------------------------------------------------------------------

std::pair<PropertyTree*, std::string_view> PropertyTree::LevelOf(std::string_view key, bool& missingOnTheWay) const {
  auto* level = const_cast<PropertyTree*>(this);
  missingOnTheWay = false;
  for (auto slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/')) {
    PropertyTree* next = level->FindTree(key.substr(0, slash));
    if (!next) {
      missingOnTheWay = true;
      return {nullptr, key};
    }
    level = next;
    key = key.substr(slash + 1);
  }
  return {level, key};
}

// Like LevelOf, but creates missing levels, as objects rather than sequences. It gives null when a
// value stands where a level is needed, since a key may name a value or a sub-tree but not both.
std::pair<PropertyTree*, std::string_view> PropertyTree::MakeLevelOf(std::string_view key) {
  PropertyTree* level = this;
  for (auto slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/')) {
    const Key head(key.substr(0, slash));
    if (PropertyTree* next = level->FindSlot(level->trees_, head)) {
      level = next;
    } else {
      if (level->FindSlot(level->values_, head)) return {nullptr, key};
      PropertyTree* made = level->MakeLevel(false);
      level->AppendSlot(level->trees_, head, made);
      level = made;
      level->RaiseObjectChanged();
    }
    key = key.substr(slash + 1);
  }
  return {level, key};
}

PropertyTree::Property* PropertyTree::GetProperty(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  return level ? level->FindValue(leaf) : nullptr;
}

const PropertyTree::Property* PropertyTree::GetProperty(std::string_view key) const {
  return const_cast<PropertyTree*>(this)->GetProperty(key);
}

PropertyTree::Property* PropertyTree::GetProperty(std::string_view key, std::string_view defaultValue) {
  // A look-up that may write: without the property, it is added with the default as a String,
  // along with missing levels on the way.
  if (Property* existing = GetProperty(key)) return existing;
  auto [level, leaf] = MakeLevelOf(key);
  // Only sub-trees need checking here, as the look-up above has shown that no value has this path.
  if (!level || level->FindTree(leaf)) return nullptr;
  Value* property = level->MakeValue(std::string(defaultValue), JsonObjectType::String);
  level->AppendSlot(level->values_, Key(leaf), property);
  level->RaiseObjectChanged();
  return property;
}

PropertyTree* PropertyTree::GetPropertyTree(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level) {
    // The warning is for a missing level on the way. A missing last part returns null silently,
    // and ContainsPropertyTreeKey logs in neither case.
    if (missing) Log::WarningFormat("Requested path {0} cannot be resolved in property tree ", key);
    return nullptr;
  }
  return level->FindTree(leaf);
}

const PropertyTree* PropertyTree::GetPropertyTree(std::string_view key) const {
  return const_cast<PropertyTree*>(this)->GetPropertyTree(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view key) const {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  return level && level->FindValue(leaf);
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view key) const {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  return level && level->FindTree(leaf);
}

// Looks at this level only and does not split the key, so "a/b" means one entry with that very
// name.
bool PropertyTree::ContainsEntry(std::string_view key) const {
  const Key at(key);
  return FindSlot(values_, at) || FindSlot(trees_, at);
}

bool PropertyTree::EraseEntry(std::string_view key) {
  const Key at(key);
  // Stopping at the first hit is enough, because a key is in at most one of the two lists.
  return RemoveSlot(values_, at) || RemoveSlot(trees_, at);
}

// ---- changes --------------------------------------------------------------------------------

void PropertyTree::AddProperty(std::string_view key, std::string value) {
  auto [level, leaf] = MakeLevelOf(key);
  if (!level) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(key), "key"));
    // Throw may only log, depending on the diagnostics configuration, so the return is what keeps
    // the duplicate out.
    return;
  }
  const Key at(leaf);
  if (level->FindSlot(level->values_, at) || level->FindSlot(level->trees_, at)) {
    Exceptions::Throw(ArgumentException(DuplicatePropertyMessage(leaf), "key"));
    return;
  }
  level->AppendSlot(level->values_, at, level->MakeValue(std::move(value), JsonObjectType::String));
  level->RaiseObjectChanged();
}

void PropertyTree::AddOrUpdateProperty(std::string_view key, std::string value) {
  if (Property* existing = GetProperty(key)) {
    // Changes the existing node, so pointers to the property stay good. The level's event follows
    // even if the text is the same as before.
    existing->SetValue(std::move(value));
    bool missing = false;
    if (auto [level, leaf] = LevelOf(key, missing); level) level->RaiseObjectChanged();
    return;
  }
  AddProperty(key, std::move(value));
}

void PropertyTree::AddPropertyTree(std::string_view key, const PropertyTree& tree) {
  auto [level, leaf] = MakeLevelOf(key);
  const Key at(leaf);
  if (!level || level->FindSlot(level->values_, at) || level->FindSlot(level->trees_, at)) {
    Exceptions::Throw(ArgumentException(DuplicateTreeMessage(level ? leaf : key), "key"));
    return;
  }
  // The tree is copied in full before its slot is appended, so later changes to `tree` do not show
  // here, and a tree can be added below itself without endless copying.
  level->AppendSlot(level->trees_, at, level->CopyAsLevel(tree));
  level->RaiseObjectChanged();
}

bool PropertyTree::RemoveProperty(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  // The event goes to the level that held the entry, not to the levels above it.
  if (!level || !level->RemoveSlot(level->values_, leaf)) return false;
  level->RaiseObjectChanged();
  return true;
}

bool PropertyTree::RemovePropertyTree(std::string_view key) {
  bool missing = false;
  auto [level, leaf] = LevelOf(key, missing);
  if (!level || !level->RemoveSlot(level->trees_, leaf)) return false;
  level->RaiseObjectChanged();
  return true;
}

template <class N, class Other>
void PropertyTree::PutSlot(SlotList<N>& list, SlotList<Other>& other, const Key& key, N* node) {
  // Keeps a key from naming both a value and a sub-tree.
  RemoveSlot(other, key);
  const std::uint32_t at = FindPosition(list, key);
  if (at != kNoIndex) {
    // The slot keeps its position, so the order and the hash index still hold; the replaced node
    // is merely no longer reachable by key.
    list.data[at].node = node;
  } else {
    AppendSlot(list, key, node);
  }
}

void PropertyTree::PutValue(const Key& key, Value* value) { PutSlot(values_, trees_, key, value); }

void PropertyTree::PutTree(const Key& key, PropertyTree* tree) { PutSlot(trees_, values_, key, tree); }

PropertyTree::Value& PropertyTree::PutProperty(std::string_view key, std::string text, Kind kind) {
  Value* value = MakeValue(std::move(text), kind);
  PutValue(Key(key), value);
  return *value;
}

PropertyTree::Value& PropertyTree::PutProperty(std::string_view key, const Property& value) {
  return PutProperty(key, value.Value(), Serialization::Json::ObjectTypeOf(value));
}

PropertyTree& PropertyTree::PutPropertyTree(std::string_view key, bool sequentialLayout) {
  PropertyTree* level = MakeLevel(sequentialLayout);
  PutTree(Key(key), level);
  return *level;
}

PropertyTree& PropertyTree::PutPropertyTree(std::string_view key, const PropertyTree& tree) {
  PropertyTree* level = CopyAsLevel(tree);
  PutTree(Key(key), level);
  return *level;
}

PropertyTree& PropertyTree::PutPropertyTree(std::string_view key, PropertyTree&& tree) {
  PropertyTree* level = MakeLevel(tree.sequential_);
  // Entries of a foreign document's level have to be copied, while a root brings its document
  // along and is adopted as it is.
  if (tree.document_ && !tree.owned_) {
    level->CopyEntriesFrom(tree);
    tree.ClearEntries();
  } else {
    level->Adopt(std::move(tree));
  }
  PutTree(Key(key), level);
  return *level;
}

// Keeps the node and changes its content. The old text is saved before Update overwrites it, since
// the later event reports it. A change of type alone is not recorded here; Assign checks for that
// itself.
void PropertyTree::SetValueFrom(Value& mine, const Value& patch, Changes& changes) {
  mine.SetObjectType(patch.ObjectType());
  std::string old = mine.Value();
  if (mine.Update(patch.Value())) changes.values.push_back({&mine, std::move(old)});
}

// Entries the patch does not name stay as they are. A sub-tree in the patch replaces a value of
// the same key, but a value replaces a sub-tree only when its text is "null"; any other value is
// skipped with a warning.
void PropertyTree::Merge(const PropertyTree& patch, Changes& changes) {
  disableEvents_ = true;
  for (const Slot<PropertyTree>& slot : std::span(patch.trees_.data, patch.trees_.size)) {
    const Key key = KeyOf(slot);
    if (PropertyTree* mine = FindSlot(trees_, key)) {
      mine->Merge(*slot.node, changes);
    } else {
      RemoveSlot(values_, key);
      AppendSlot(trees_, key, CopyAsLevel(*slot.node));
    }
  }
  for (const Slot<Value>& slot : std::span(patch.values_.data, patch.values_.size)) {
    const Key key = KeyOf(slot);
    const Value& value = *slot.node;
    if (FindSlot(trees_, key)) {
      if (value.Value() == "null") {
        RemoveSlot(trees_, key);
        AppendSlot(values_, key, CopyOf(value));
      } else {
        Log::Warning("The change from PropertyTree to Property is not supported for values other than 'null'!");
      }
    } else if (Value* mine = FindSlot(values_, key)) {
      SetValueFrom(*mine, value, changes);
    } else {
      AppendSlot(values_, key, CopyOf(value));
    }
  }
  disableEvents_ = false;
  // Recorded even if nothing changed at this level, and after the levels below it, so Raise
  // reaches children before their parents.
  changes.levels.push_back(this);
}

namespace {

// Drops the entries of `list` whose key `keep` refuses, keeping the order of the others;
// whether any went.
template <class List, class Keep>
bool KeepOnly(List& list, Keep keep) {
  // Survivors close up, so positions shift and the caller must reset the hash index. Ascending
  // keys stay ascending: of 0, 1, 2 without 1, key 2 is then at position 1 and is found by binary
  // search.
  const auto end = std::remove_if(list.data, list.data + list.size, [&](const auto& slot) { return !keep(slot); });
  const auto kept = static_cast<std::uint32_t>(end - list.data);
  const bool dropped = kept != list.size;
  list.size = kept;
  return dropped;
}

}  // namespace

// Makes this level's content equal to the target's while reusing nodes whose key exists on both
// sides, so their addresses and subscribers survive. Dropping comes first, which lets a key turn
// from value to sub-tree or back. New entries go to the end, so the order can differ from the
// target's.
bool PropertyTree::Assign(const PropertyTree& target, Changes& changes) {
  bool changed = sequential_ != target.sequential_;
  const std::size_t valuesBefore = changes.values.size();
  sequential_ = target.sequential_;
  if (KeepOnly(values_, [&](const Slot<Value>& slot) { return target.FindSlot(target.values_, KeyOf(slot)); })) {
    ResetIndex<Value>();
    changed = true;
  }
  if (KeepOnly(trees_, [&](const Slot<PropertyTree>& slot) { return target.FindSlot(target.trees_, KeyOf(slot)); })) {
    ResetIndex<PropertyTree>();
    changed = true;
  }
  for (const Slot<Value>& slot : std::span(target.values_.data, target.values_.size)) {
    const Key key = KeyOf(slot);
    if (Value* mine = FindSlot(values_, key)) {
      const JsonObjectType typeBefore = mine->ObjectType();
      SetValueFrom(*mine, *slot.node, changes);
      changed = changed || typeBefore != mine->ObjectType();
    } else {
      AppendSlot(values_, key, CopyOf(*slot.node));
      changed = true;
    }
  }
  for (const Slot<PropertyTree>& slot : std::span(target.trees_.data, target.trees_.size)) {
    const Key key = KeyOf(slot);
    if (PropertyTree* mine = FindSlot(trees_, key)) {
      // Assign stands on the left because `||` would otherwise skip the sub-tree once `changed` is
      // true.
      changed = mine->Assign(*slot.node, changes) || changed;
    } else {
      AppendSlot(trees_, key, CopyAsLevel(*slot.node));
      changed = true;
    }
  }
  // `changes` is shared by the whole recursion, so its growth since the start shows a text that
  // changed here or below.
  changed = changed || changes.values.size() != valuesBefore;
  if (changed) changes.levels.push_back(this);
  return changed;
}

// Runs after all changes are in place, so subscribers see the finished tree. Properties come
// first, then levels in the order they were recorded.
void PropertyTree::Raise(Changes& changes) {
  for (const auto& [property, oldValue] : changes.values) property->SendUpdateEvent(oldValue);
  for (PropertyTree* level : changes.levels) level->OnObjectChanged();
}

void PropertyTree::Update(const PropertyTree& patch) {
  Changes changes;
  Merge(patch, changes);
  Raise(changes);
}

// ---- the parser's builder -------------------------------------------------------------------

namespace detail {

// Expects an empty level, because the lists are sized for these entries alone and then filled
// without capacity checks. Checks for repeated keys first, since the fast path below appends
// blindly; arrays skip this, as their keys are positions.
void TreeBuilder::Fill(PropertyTree& level, std::span<const Pending> entries) {
  using Slot = PropertyTree::Slot<PropertyTree::Value>;
  using TreeSlot = PropertyTree::Slot<PropertyTree>;
  const bool array = level.sequential_;
  bool duplicates = false;
  if (!array) {
    const std::size_t n = entries.size();
    // At most 120 pairs for 16 entries, which needs no table.
    if (n <= 16) {
      for (std::size_t i = 1; i < n && !duplicates; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          const std::string_view a = entries[i].key;
          const std::string_view b = entries[j].key;
          // Most keys differ in length or first character, which spares a comparison call.
          if (a.size() == b.size() && (a.empty() || a[0] == b[0]) && a == b) {
            duplicates = true;
            break;
          }
        }
      }
    } else {
      // A power of two lets a mask replace the division, and at least twice the entry count leaves
      // free places where probing ends: 17 entries need 34, so 64 are used.
      std::size_t buckets = 32;
      while (buckets < n * 2) buckets *= 2;
      seen_.assign(buckets, 0);
      for (std::size_t i = 0; i < n && !duplicates; ++i) {
        std::size_t at = std::hash<std::string_view>{}(entries[i].key) & (buckets - 1);
        for (; seen_[at] != 0; at = (at + 1) & (buckets - 1)) {
          if (entries[seen_[at] - 1].key == entries[i].key) {
            duplicates = true;
            break;
          }
        }
        // Stored plus one, as 0 marks a free place.
        seen_[at] = static_cast<std::uint32_t>(i + 1);
      }
    }
  }
  if (duplicates) {
    // With repeated keys the last entry wins: a=1, b=2, a=3 gives a=3 in its first position, then
    // b=2.
    for (const Pending& entry : entries) {
      const PropertyTree::Key key(entry.key);
      if (entry.isTree) {
        level.PutTree(key, static_cast<PropertyTree*>(entry.node));
      } else {
        level.PutValue(key, static_cast<PropertyTree::Value*>(entry.node));
      }
    }
    return;
  }
  std::uint32_t trees = 0;
  for (const Pending& entry : entries) trees += entry.isTree ? 1 : 0;
  auto& values = level.values_;
  auto& subTrees = level.trees_;
  level.Reserve(values, static_cast<std::uint32_t>(entries.size()) - trees);
  level.Reserve(subTrees, trees);
  std::uint32_t position = 0;
  // Per sort (values, sub-trees): whether the keys so far are numbers in ascending order.
  bool ordered[2] = {true, true};
  for (const Pending& entry : entries) {
    const int sort = entry.isTree ? 1 : 0;
    // One counter serves both sorts, so in an array of value, object, value the values get 0 and 2
    // and the sub-tree gets 1.
    std::uint32_t index = position++;
    const char* text = nullptr;
    if (!array) {
      index = PropertyTree::Key(entry.key).index;
      // The text is not copied here, so it must live as long as the level's slots do.
      text = entry.key.data();
      const std::uint32_t before = sort ? subTrees.size : values.size;
      const std::uint32_t previous = before == 0 ? 0 : sort ? subTrees.data[before - 1].index : values.data[before - 1].index;
      // Keys "1", "5" keep the list ordered; "5", "1" or a text key send look-ups to the scan or
      // the hash index.
      ordered[sort] = ordered[sort] && index != PropertyTree::kNoIndex && (before == 0 || previous < index);
    }
    const auto size = static_cast<std::uint32_t>(entry.key.size());
    if (entry.isTree) {
      subTrees.data[subTrees.size++] = TreeSlot{text, size, index, static_cast<PropertyTree*>(entry.node)};
    } else {
      values.data[values.size++] = Slot{text, size, index, static_cast<PropertyTree::Value*>(entry.node)};
    }
  }
  values.ordered = ordered[0];
  subTrees.ordered = ordered[1];
}

}  // namespace detail

}  // namespace Tessarin
