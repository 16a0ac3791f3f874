#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/smart_property.h"
#include "framework/json/json_object_type.h"
#include "framework/json/json_property.h"

namespace Tessarin {

class PropertyTree;

namespace detail {
struct TreeDocument;
class TreeBuilder;
}  // namespace detail

// A tree of named text values and named sub-trees, addressed by "/"-separated paths
// ("servicesFacade/servicesConfig/assetsServiceType"). A key is unique within one level
// across values and sub-trees; both keep their insertion order. An array is a tree with a
// sequential layout whose keys are the element indexes "0", "1", ... Main thread only.
//
// A tree and all its levels form one document: the levels, the value holders and the keys
// live in the document's storage and are freed together with it. A level or value holder
// stays at its address until the document goes (also after it was removed or replaced), so
// pointers into a document are valid as long as its root is. Putting a tree into another
// copies it, or takes its storage over when it is moved in.
class PropertyTree {
 public:
  using Property = SmartProperty<std::string>;
  // What a tree holds at a value key: a text with its JSON kind.
  using Value = Serialization::Json::JsonProperty;
  using Kind = Serialization::Json::JsonObjectType;
  using TreePtr = std::shared_ptr<PropertyTree>;

  static constexpr std::string_view ConfigTreeSeparatorChar = "/";

 private:
  static constexpr std::uint32_t kNoIndex = UINT32_MAX;

  // One entry of a level. A key that is a canonical decimal number ("0", "17", not "017")
  // is kept as its number, so array elements carry no key text; its text is written into
  // the document's storage only when someone asks for it.
  template <class N>
  struct Slot {
    mutable const char* keyText;  // null for a number key whose text nobody asked for yet
    mutable std::uint32_t keySize;
    std::uint32_t index;  // the number of a number key, else kNoIndex
    N* node;
  };

  // The entries of one sort (values or sub-trees) of one level, in insertion order.
  template <class N>
  struct SlotList {
    Slot<N>* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity : 31 = 0;
    // Every key a number, ascending: a parsed array, or a list of indexes put in order.
    std::uint32_t ordered : 1 = 1;
  };

 public:
  // A view of one level's values or sub-trees: keys with what they hold, in insertion order.
  // Valid while the level is unchanged.
  template <class N>
  class Entries {
   public:
    struct Entry {
      std::string_view key;
      N* value;
    };
    class iterator {
     public:
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(const Slot<N>* at, const PropertyTree* owner) : at_(at), owner_(owner) {}
      Entry operator*() const { return {owner_->KeyText(*at_), at_->node}; }
      iterator& operator++() {
        ++at_;
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++at_;
        return before;
      }
      bool operator==(const iterator& other) const { return at_ == other.at_; }
      // The entry's number key, or UINT32_MAX for a text key.
      std::uint32_t index() const { return at_->index; }

     private:
      const Slot<N>* at_ = nullptr;
      const PropertyTree* owner_ = nullptr;
    };

    Entries(const SlotList<N>& list, const PropertyTree& owner) : list_(list), owner_(owner) {}

    // What the level holds at `key` (this level only, no path), or null.
    N* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return list_.size; }
    bool empty() const { return list_.size == 0; }
    iterator begin() const { return {list_.data, &owner_}; }
    iterator end() const { return {list_.data + list_.size, &owner_}; }

   private:
    const SlotList<N>& list_;
    const PropertyTree& owner_;
  };

  PropertyTree();
  explicit PropertyTree(bool sequentialLayout);
  // Deep copies into a new document: values and sub-trees are copied, subscribers are not.
  PropertyTree(const PropertyTree& other);
  PropertyTree& operator=(const PropertyTree& other);
  // Moving a whole document hands its storage over; moving a level out of a document copies
  // it and leaves that level empty.
  PropertyTree(PropertyTree&& other) noexcept;
  PropertyTree& operator=(PropertyTree&& other) noexcept;
  virtual ~PropertyTree();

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

  bool ContainsKey(std::string_view key) const { return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key); }
  bool ContainsPropertyKey(std::string_view key) const;
  bool ContainsPropertyTreeKey(std::string_view key) const;

  // Adding at a key that is taken hands an ArgumentException to Exceptions::Throw. Missing
  // levels on the way are made.
  void AddProperty(std::string_view key, std::string value);
  void AddOrUpdateProperty(std::string_view key, std::string value);
  // Adds a copy of `tree`.
  void AddPropertyTree(std::string_view key, const PropertyTree& tree);
  bool RemoveProperty(std::string_view key);
  bool RemovePropertyTree(std::string_view key);

  // Sets the entry `key` of this level itself (no path, "/" is part of the key), replacing a
  // value or sub-tree of that key, and returns the new entry. Raises no event: for code that
  // builds trees.
  Value& PutProperty(std::string_view key, std::string text, Kind kind = Kind::String);
  // A copy of `value`'s text and kind (a plain text holder is a String).
  Value& PutProperty(std::string_view key, const Property& value);
  // A new empty sub-tree, to be filled in place.
  PropertyTree& PutPropertyTree(std::string_view key, bool sequentialLayout = false);
  // A copy of `tree`; a whole document moved in is taken over without copying.
  PropertyTree& PutPropertyTree(std::string_view key, const PropertyTree& tree);
  PropertyTree& PutPropertyTree(std::string_view key, PropertyTree&& tree);
  bool ContainsEntry(std::string_view key) const;
  // Removes the value or sub-tree `key` of this level itself; whether there was one.
  bool EraseEntry(std::string_view key);

  // Merges `patch` into this tree: sub-trees merge recursively, values replace values, a
  // value "null" replaces a sub-tree. Changed holders raise their events after the whole
  // merge, then each merged level raises ObjectChanged once.
  virtual void Update(const PropertyTree& patch);

  // This level's entries.
  Entries<Value> properties() const { return {values_, *this}; }
  Entries<PropertyTree> propertyTrees() const { return {trees_, *this}; }
  bool empty() const { return values_.size == 0 && trees_.size == 0; }

  // Whether the values and the sub-trees each have number keys only, in ascending order (a
  // parsed array has), so that the elements can be walked in index order without sorting.
  bool HasOrderedIndexes() const { return values_.ordered && trees_.ordered; }

 protected:
  virtual void OnObjectChanged();

  struct ChangedValue {
    Property* property;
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
  friend class detail::TreeBuilder;
  struct Extras;

  // A key as looked up: its text and, for a canonical decimal number, that number.
  struct Key {
    std::string_view text;
    std::uint32_t index;
    // Canonical decimal numbers below kNoIndex: no sign, no leading zero but "0" itself.
    explicit Key(std::string_view key) : text(key), index(kNoIndex) {
      if (key.empty() || key.size() > 10 || key[0] < '0' || key[0] > '9' || (key[0] == '0' && key.size() > 1)) return;
      std::uint64_t value = 0;
      for (char c : key) {
        if (c < '0' || c > '9') return;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
      }
      if (value < kNoIndex) index = static_cast<std::uint32_t>(value);
    }
    Key(std::string_view keyText, std::uint32_t keyIndex) : text(keyText), index(keyIndex) {}
  };
  // The key of an entry, without writing the text of a number key.
  template <class N>
  static Key KeyOf(const Slot<N>& slot) {
    return {std::string_view(slot.keyText, slot.keyText ? slot.keySize : 0), slot.index};
  }
  template <class N>
  static bool Matches(const Slot<N>& slot, const Key& key) {
    return key.index != kNoIndex ? slot.index == key.index
                                 : slot.index == kNoIndex && std::string_view(slot.keyText, slot.keySize) == key.text;
  }
  template <class N>
  std::uint32_t FindPosition(const SlotList<N>& list, const Key& key) const;
  template <class N>
  N* FindSlot(const SlotList<N>& list, const Key& key) const {
    const std::uint32_t at = FindPosition(list, key);
    return at == kNoIndex ? nullptr : list.data[at].node;
  }
  template <class N>
  N* FindSlot(const SlotList<N>& list, std::string_view key) const {
    return FindSlot(list, Key(key));
  }
  // Appends an entry whose key text, if any, is already in this document's storage.
  template <class N>
  void PushSlot(SlotList<N>& list, const Slot<N>& slot);
  // Appends an entry, copying the key text into this document's storage.
  template <class N>
  void AppendSlot(SlotList<N>& list, const Key& key, N* node);
  template <class N>
  bool RemoveSlot(SlotList<N>& list, const Key& key);
  template <class N>
  bool RemoveSlot(SlotList<N>& list, std::string_view key) {
    return RemoveSlot(list, Key(key));
  }
  template <class N>
  void Reserve(SlotList<N>& list, std::uint32_t capacity);
  template <class N>
  std::string_view KeyText(const Slot<N>& slot) const;
  template <class N>
  void ResetIndex() const;

  // The storage of this tree's document, made on the first entry.
  detail::TreeDocument& Document();
  Value* MakeValue(std::string text, Kind kind);
  Value* CopyOf(const Value& value);
  PropertyTree* MakeLevel(bool sequential);
  // Adds copies of `other`'s entries to this level (of another document).
  void CopyEntriesFrom(const PropertyTree& other);
  // Empties this level; its former entries stay in the document until it goes.
  void ClearEntries();
  // Becomes the root of `other`'s document (a root too), with its subscribers.
  void TakeDocument(PropertyTree& other);
  // Gives this level the content of `other`, a whole document, taking its storage over.
  void Adopt(PropertyTree&& other);
  // Makes an unlinked level holding a copy of `tree`.
  PropertyTree* CopyAsLevel(const PropertyTree& tree);
  template <class N, class Other>
  void PutSlot(SlotList<N>& list, SlotList<Other>& other, const Key& key, N* node);
  void PutValue(const Key& key, Value* value);
  void PutTree(const Key& key, PropertyTree* tree);

  // The level that holds the last part of `key`, and that part; null when a level is missing.
  std::pair<PropertyTree*, std::string_view> LevelOf(std::string_view key, bool& missingOnTheWay) const;
  // The same, making missing levels; null when a level on the way is a value.
  std::pair<PropertyTree*, std::string_view> MakeLevelOf(std::string_view key);
  Value* FindValue(std::string_view key) const { return FindSlot(values_, key); }
  PropertyTree* FindTree(std::string_view key) const { return FindSlot(trees_, key); }
  static void SetValueFrom(Value& mine, const Value& patch, Changes& changes);
  void RaiseObjectChanged();

  SlotList<Value> values_;
  SlotList<PropertyTree> trees_;
  detail::TreeDocument* document_ = nullptr;     // the storage this level's entries live in
  std::unique_ptr<detail::TreeDocument> owned_;  // set on the root of a document with entries
  mutable std::unique_ptr<Extras> extras_;       // made on first subscription or large look-up
  bool sequential_ = false;
  bool disableEvents_ = false;  // set during a merge, whose events are raised after it
};

template <class N>
N* PropertyTree::Entries<N>::Find(std::string_view key) const {
  return owner_.FindSlot(list_, key);
}

namespace detail {

// Builds documents in one pass for the parser: holders and levels are made in the root's
// storage and each level gets its entries in one go once they are all read.
class TreeBuilder {
 public:
  struct Pending {
    std::string_view key;  // empty in arrays, whose elements are keyed by position
    void* node;
    bool isTree;
  };

  explicit TreeBuilder(PropertyTree& root) : document_(root.Document()) {}

  PropertyTree::Value* MakeValue(std::string_view text, PropertyTree::Kind kind);
  PropertyTree* MakeLevel(bool sequential);
  // A copy of `key` in the document's storage.
  std::string_view KeepKey(std::string_view key);
  // Gives `level` (empty) its entries in document order; a later duplicate key replaces an
  // earlier entry as PutProperty and PutPropertyTree would.
  void Fill(PropertyTree& level, std::span<const Pending> entries);

 private:
  TreeDocument& document_;
  std::vector<std::uint32_t> seen_;  // a scratch hash table for finding duplicate keys
};

}  // namespace detail

}  // namespace Tessarin
