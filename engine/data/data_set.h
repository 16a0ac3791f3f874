#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/data_fields.h"
#include "engine/data/data_file.h"

namespace engine {

// Designer data loaded from the content folder, by asset type and id. Load every folder and
// file first, then Resolve: references between assets are checked and pointed at their
// targets only then, so they may point at assets loaded later. A load is all or nothing: when
// one file of a folder is broken, nothing of the folder is kept.
class DataSet {
 public:
  // One file, named relative to the content folder with or without ".json"; a missing or
  // broken file, or an id this type already holds (loading a file twice), throws a DataError.
  // The reference stays valid as long as the data set.
  template <class T>
  const T& LoadFile(std::string_view name);
  // Every .json file directly inside the folder, in natural order of their names ("2" before
  // "10"). A folder with no such files gives an empty list; a missing folder is an error.
  template <class T>
  std::vector<const T*> LoadFolder(std::string_view folder);

  // Points every reference read so far at its target; a reference to an id no loaded asset
  // of its type has throws a DataError naming the file and field that hold it, and then none
  // is pointed.
  void Resolve();

  // The loaded asset of type T with this id; null when there is none.
  template <class T>
  const T* Find(std::string_view id) const;
  // Every asset of the type in the order it was loaded.
  template <class T>
  std::vector<const T*> All() const;

 private:
  struct Prepared {
    std::unique_ptr<DataAsset> asset;
    std::vector<PendingReference> references;
  };
  struct Store {
    std::vector<std::unique_ptr<DataAsset>> assets;
    std::map<std::string, DataAsset*, std::less<>> byId;
  };

  template <class T>
  static Prepared Prepare(const std::filesystem::path& file, const std::string& displayName);
  static std::pair<std::filesystem::path, std::string> LocateFile(std::string_view name);
  // The folder's .json files in natural order, with their names relative to the content folder.
  static std::vector<std::pair<std::filesystem::path, std::string>> ListFolder(std::string_view folder);
  std::vector<const DataAsset*> Commit(std::type_index type, std::vector<Prepared> prepared);
  const DataAsset* FindAsset(std::type_index type, std::string_view id) const;
  std::vector<const DataAsset*> AllAssets(std::type_index type) const;

  std::map<std::type_index, Store> stores_;
  std::vector<PendingReference> pending_;
};

template <class T>
DataSet::Prepared DataSet::Prepare(const std::filesystem::path& file, const std::string& displayName) {
  static_assert(std::is_base_of_v<DataAsset, T> && DataObject<T>,
                "a data asset type derives from DataAsset and declares its fields");
  auto asset = std::make_unique<T>();
  DataReadContext context(displayName);
  ReadDataValue(ParseDataFile(file, displayName), *asset, context);
  CollectDataReferences(*asset, context);
  DataAsset& base = *asset;
  base.id_ = file.stem().string();
  base.file_ = displayName;
  return {std::move(asset), context.TakeReferences()};
}

template <class T>
const T& DataSet::LoadFile(std::string_view name) {
  const auto [file, displayName] = LocateFile(name);
  std::vector<Prepared> prepared;
  prepared.push_back(Prepare<T>(file, displayName));
  return static_cast<const T&>(*Commit(typeid(T), std::move(prepared)).front());
}

template <class T>
std::vector<const T*> DataSet::LoadFolder(std::string_view folder) {
  std::vector<Prepared> prepared;
  for (const auto& [file, displayName] : ListFolder(folder)) prepared.push_back(Prepare<T>(file, displayName));
  std::vector<const T*> loaded;
  for (const DataAsset* asset : Commit(typeid(T), std::move(prepared))) loaded.push_back(static_cast<const T*>(asset));
  return loaded;
}

template <class T>
const T* DataSet::Find(std::string_view id) const {
  return static_cast<const T*>(FindAsset(typeid(T), id));
}

template <class T>
std::vector<const T*> DataSet::All() const {
  std::vector<const T*> all;
  for (const DataAsset* asset : AllAssets(typeid(T))) all.push_back(static_cast<const T*>(asset));
  return all;
}

}  // namespace engine
