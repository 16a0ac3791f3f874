#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/property_tree.h"
#include "framework/core/tree_storage.h"

namespace Tessarin::detail {

// The storage of one document. Documents moved into it as sub-trees keep their own storage,
// which it then owns.
struct TreeDocument {
  ByteArena bytes;  // first, so that it goes last
  ObjectPool<Serialization::Json::JsonProperty> values{bytes};
  ObjectPool<PropertyTree> levels{bytes};
  std::vector<std::unique_ptr<TreeDocument>> adopted;
};

inline PropertyTree::Value* TreeBuilder::MakeValue(std::string_view text, PropertyTree::Kind kind) {
  return document_.values.Make(std::in_place, text, kind);
}

inline PropertyTree* TreeBuilder::MakeLevel(bool sequential) {
  PropertyTree* level = document_.levels.Make(sequential);
  level->document_ = &document_;
  return level;
}

inline std::string_view TreeBuilder::KeepKey(std::string_view key) { return document_.bytes.Copy(key); }

}  // namespace Tessarin::detail
