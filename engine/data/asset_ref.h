#pragma once

#include <string>
#include <type_traits>

#include "engine/data/data_asset.h"

namespace engine {

// A reference from one data asset to another by id. Read from a string (or null for none) and
// pointed at its target when the data set resolves its references.
class AssetRefBase {
 public:
  // The target's id; empty for no reference. SetId also forgets the resolved target.
  const std::string& id() const { return id_; }
  bool empty() const { return id_.empty(); }
  void SetId(std::string id) {
    id_ = std::move(id);
    target_ = nullptr;
  }

 protected:
  AssetRefBase() = default;
  explicit AssetRefBase(std::string id) : id_(std::move(id)) {}
  const DataAsset* target_ = nullptr;

 private:
  friend class DataSet;
  std::string id_;
};

// A reference to an asset of type T (checked when the data set resolves it).
template <class T>
class AssetRef : public AssetRefBase {
 public:
  // Empty, or to the asset of `id`, unresolved until a data set resolves it.
  AssetRef() = default;
  explicit AssetRef(std::string id) : AssetRefBase(std::move(id)) {}
  // Null while unresolved and for an empty reference.
  const T* get() const {
    static_assert(std::is_base_of_v<DataAsset, T>, "references point at data assets");
    return static_cast<const T*>(target_);
  }
  // Dereferencing an unresolved or empty reference is undefined; test it first.
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
  explicit operator bool() const { return target_ != nullptr; }
};

}  // namespace engine
