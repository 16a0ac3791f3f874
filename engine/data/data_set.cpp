/*
 * Stores loaded assets by type and id, and links them afterwards. Loading first prepares each
 * asset outside the set; Commit then checks the ids, takes ownership and queues the references in
 * pending_, and Resolve looks up their targets and empties that queue. A failed parse or id check
 * therefore leaves no asset behind.
 */
#include "engine/data/data_set.h"

#include <algorithm>
#include <iterator>

#include "engine/data/data_error.h"
#include "engine/data/natural_order.h"
#include "engine/resources/content_files.h"

namespace engine {

namespace {
constexpr std::string_view kDataExtension = ".json";
}  // namespace

std::pair<std::filesystem::path, std::string> DataSet::LocateFile(std::string_view name) {
  const auto file = FindContentFile(name, {"", kDataExtension});
  if (!file) throw DataError(std::string(name), "", "no such data file in the content folder");
  return {*file, ContentRelativeName(*file)};
}

std::vector<std::pair<std::filesystem::path, std::string>> DataSet::ListFolder(std::string_view folder) {
  const auto path = ContentFile(folder);
  std::error_code error;
  if (!path || !std::filesystem::is_directory(*path, error)) {
    throw DataError(std::string(folder), "", "no such data folder in the content folder");
  }
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(*path)) {
    if (entry.is_regular_file() && entry.path().extension() == kDataExtension) {
      files.emplace_back(entry.path(), ContentRelativeName(entry.path()));
    }
  }
  // Directory iteration has no guaranteed order; sorting makes the load order, and so the order
  // All returns, repeatable.
  std::ranges::sort(files, [](const auto& a, const auto& b) {
    return NaturalLess(a.first.filename().string(), b.first.filename().string());
  });
  return files;
}

// Checks the whole batch before storing any of it, against both the store and the batch itself.
// Ids are file stems, so a/sword.json and b/sword.json clash when loaded as the same type, and so
// does loading one file twice.
std::vector<const DataAsset*> DataSet::Commit(std::type_index type, std::vector<Prepared> prepared) {
  Store& store = stores_[type];
  std::map<std::string_view, const DataAsset*> incoming;
  for (const Prepared& item : prepared) {
    const DataAsset& asset = *item.asset;
    const DataAsset* clash = nullptr;
    if (const auto it = store.byId.find(asset.id()); it != store.byId.end()) clash = it->second;
    if (const auto it = incoming.find(asset.id()); it != incoming.end()) clash = it->second;
    if (clash) {
      throw DataError(asset.file(), "", "the id \"" + asset.id() + "\" is already used by " + clash->file());
    }
    incoming.emplace(asset.id(), &asset);
  }
  std::vector<const DataAsset*> committed;
  for (Prepared& item : prepared) {
    // Taken before the unique_ptr is moved from. The asset keeps its heap address through the
    // move, so the queued references pointing into it stay valid.
    DataAsset* asset = item.asset.get();
    store.byId.emplace(asset->id(), asset);
    store.assets.push_back(std::move(item.asset));
    committed.push_back(asset);
    std::ranges::move(item.references, std::back_inserter(pending_));
  }
  return committed;
}

// Finds every target before setting one, so a missing id throws with no reference changed and
// pending_ intact; Resolve can run again once the asset is loaded.
void DataSet::Resolve() {
  std::vector<const DataAsset*> targets;
  targets.reserve(pending_.size());
  for (const PendingReference& reference : pending_) {
    const DataAsset* target = FindAsset(reference.type, reference.ref->id());
    if (!target) {
      throw DataError(reference.file, reference.fieldPath,
                      "no " + reference.typeName + " asset has the id \"" + reference.ref->id() + "\"");
    }
    targets.push_back(target);
  }
  for (std::size_t i = 0; i < pending_.size(); ++i) pending_[i].ref->target_ = targets[i];
  pending_.clear();
}

// The type must match exactly: an asset loaded as a derived type is not found through its base.
const DataAsset* DataSet::FindAsset(std::type_index type, std::string_view id) const {
  const auto store = stores_.find(type);
  if (store == stores_.end()) return nullptr;
  const auto it = store->second.byId.find(id);
  return it == store->second.byId.end() ? nullptr : it->second;
}

std::vector<const DataAsset*> DataSet::AllAssets(std::type_index type) const {
  std::vector<const DataAsset*> all;
  if (const auto store = stores_.find(type); store != stores_.end()) {
    for (const auto& asset : store->second.assets) all.push_back(asset.get());
  }
  return all;
}

}  // namespace engine
