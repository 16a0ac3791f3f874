/*
 * Loads the shipped configuration text, parses it into a tree, merges a stored patch into it and
 * applies new patches to the live result. One shared State, behind one mutex, holds the live
 * Config, the tree as shipped and the set of keys that patches have touched. Load fills the State,
 * and ApplyPatch uses it to put touched keys back to their shipped values before it merges the
 * next patch. A permanent patch goes to disk with a counter-patch and with its checksum and the
 * build hash in the key-value store; the next load reads them back.
 */
#include "framework/core/config_tools.h"

#include <mutex>

#include "framework/core/config_hash.h"
#include "framework/core/shipped_resources.h"
#include "framework/json/invalid_json_format_exception.h"
#include "framework/json/json_parser.h"
#include "framework/json/json_writer.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"
#include "framework/utility/gzip.h"
#include "platform/storage/key_value_store.h"

namespace Tessarin::Config {

namespace {

using Serialization::Json::InvalidJsonFormatException;
using Serialization::Json::JsonObjectType;
using Utility::FileUtility;
using Utility::TargetDirectory;

constexpr TargetDirectory kPatchFolder = TargetDirectory::PersistentDataPath;

}  // namespace

// The mutex is recursive because ApplyPatch holds it while it calls LoadConfig and GetConfigHash,
// which lock it again. `loading` tells a nested load on the same thread from a first one. An
// override of nullopt stands for a build without hash, so `hashOverridden` is needed to tell it
// from no override at all.
struct ConfigTools::State {
  std::recursive_mutex mutex;
  std::shared_ptr<Config> live;
  PropertyTree shipped;  // the loaded text as shipped, before any patch
  PropertyTree touched;  // every key the patches in effect touched (values mean "the whole key")
  bool loading = false;
  bool unchanged = false;
  bool hashOverridden = false;
  std::optional<std::string> hashOverride;
};

ConfigTools::State& ConfigTools::state() {
  static State s;
  return s;
}

namespace {

// Messages keep the category of the ConfigTools method that sends them.
void Info(std::string_view message, std::source_location site = std::source_location::current()) {
  // The default `site` is evaluated where the helper is called, so it must be passed on; otherwise
  // the line would name this helper as its source.
  Log::WriteEarly(Severity::Info, message, site);
}
void Warning(std::string_view message, std::source_location site = std::source_location::current()) {
  Log::WriteEarly(Severity::Warning, message, site);
}
void Error(std::string_view message, std::source_location site = std::source_location::current()) {
  Log::WriteEarly(Severity::Error, message, site);
}

void PutNull(PropertyTree& tree, std::string_view key) { tree.PutProperty(key, "null", JsonObjectType::Null); }

// The keys of both trees; where either holds a value, the whole key.
PropertyTree UnionOfKeys(const PropertyTree& a, const PropertyTree& b) {
  // Example: {"x":1,"t":{"p":1}} and {"t":{"q":2}} give {"x":null,"t":{"p":null,"q":null}}. If the
  // second were {"t":5}, the result would hold "t":null, which stands for the whole of t.
  PropertyTree keys(a.HasSequentialLayout() || b.HasSequentialLayout());
  for (const PropertyTree* side : {&a, &b}) {
    for (const auto& [key, value] : side->properties()) PutNull(keys, key);
  }
  auto addTrees = [&](const PropertyTree& side, const PropertyTree& other) {
    for (const auto& [key, tree] : side.propertyTrees()) {
      // A value on either side already claimed the whole key, so the sub-tree of the other side
      // adds nothing.
      if (keys.properties().Contains(key)) continue;
      const PropertyTree* mirror = other.propertyTrees().Find(key);
      if (mirror) {
        keys.PutPropertyTree(key, UnionOfKeys(*tree, *mirror));
      } else {
        // Only one side has this sub-tree, so it is copied as it is, values included. Readers of
        // the result use its keys and ignore the values.
        keys.PutPropertyTree(key, *tree);
      }
    }
  };
  addTrees(a, b);
  // Adds the sub-trees only `b` has; for shared ones it puts the same set of keys again.
  addTrees(b, a);
  return keys;
}

// Puts the shipped entry `key` (or its absence) into `target`.
void PutShipped(PropertyTree& target, std::string_view key, const PropertyTree* shipped) {
  if (const auto* value = shipped ? shipped->properties().Find(key) : nullptr) {
    target.PutProperty(key, *value);
  } else if (const PropertyTree* tree = shipped ? shipped->propertyTrees().Find(key) : nullptr) {
    target.PutPropertyTree(key, *tree);
  } else {
    // The key was not shipped, so a patch must have added it; going back to the shipped state
    // means removing it.
    target.EraseEntry(key);
  }
}

// Returns the keys `shape` names to their shipped state.
void Restore(PropertyTree& target, const PropertyTree& shape, const PropertyTree* shipped) {
  // Example: with {"a":1} shipped and {"a":null,"b":null} as shape, a returns to 1 and b is
  // erased.
  for (const auto& [key, value] : shape.properties()) PutShipped(target, key, shipped);
  for (const auto& [key, subShape] : shape.propertyTrees()) {
    const PropertyTree* shippedTree = shipped ? shipped->propertyTrees().Find(key) : nullptr;
    PropertyTree* targetTree = target.propertyTrees().Find(key);
    // Recursing needs a sub-tree on both sides, and then keys outside `shape` stay as they are.
    // Otherwise a patch added, removed or replaced the sub-tree, and the entry is restored as a
    // whole.
    if (shippedTree && targetTree) {
      Restore(*targetTree, *subShape, shippedTree);
    } else {
      PutShipped(target, key, shipped);
    }
  }
}

// A missing file gives nullopt and an empty file an empty string; callers test for both.
std::optional<std::string> ReadPatchFile(const char* name) {
  if (!FileUtility::FileExists(name, kPatchFolder)) return std::nullopt;
  return FileUtility::ReadTextFile(name, kPatchFolder);
}

}  // namespace

// Clears the two stored keys in one batch before it touches the files. A failed file deletion is
// logged and not thrown, so a load that gets here still goes on.
void ConfigTools::DeleteStoredPatch() {
  auto& store = platform::KeyValueStore::Default();
  {
    platform::KeyValueStore::Batch batch(store);
    store.SetString(ConfigTools::PatchedConfigHashKey, "");
    store.SetString(ConfigTools::LastPatchIdKey, "");
    batch.Commit();
  }
  try {
    FileUtility::DeleteFile(ConfigTools::LastPatchFileName, kPatchFolder);
    FileUtility::DeleteFile(ConfigTools::LastCounterPatchFileName, kPatchFolder);
  } catch (const std::exception& error) {
    Error(std::string("Could not delete the stored patch: ") + error.what());
  }
}

namespace {

// False for a build without hash, since the origin of the patch cannot be checked then.
bool StoredPatchIsForThisBuild(const std::optional<std::string>& hash) {
  return hash && platform::KeyValueStore::Default().GetString(ConfigTools::PatchedConfigHashKey) == *hash;
}

}  // namespace

// Merges the stored patch into a configuration that was just loaded.
void ConfigTools::ApplyStoredPatch(Config& config) {
  State& s = state();
  if (!FileUtility::FileExists(ConfigTools::LastPatchFileName, kPatchFolder)) return;
  // A patch made for another build may not fit the tree shipped with this one, so it is dropped
  // before its text is even read.
  if (!StoredPatchIsForThisBuild(ConfigTools::GetConfigHash())) {
    DeleteStoredPatch();
    return;
  }
  PropertyTree patch;
  try {
    const std::string text = FileUtility::ReadTextFile(ConfigTools::LastPatchFileName, kPatchFolder);
    if (text.empty()) return;
    patch = Serialization::Json::ParseJsonToPropertyTree(text);
  } catch (const std::exception& error) {
    Error(std::string("The stored configuration patch cannot be read and was deleted with its counter-patch; the "
                      "shipped configuration is used. Details:\n") +
          error.what());
    DeleteStoredPatch();
    return;
  }
  config.Update(patch);
  // The session must know which keys differ from the shipped tree, or the next ApplyPatch could
  // not put them back.
  s.touched = UnionOfKeys(s.touched, patch);
  try {
    if (auto counter = ReadPatchFile(ConfigTools::LastCounterPatchFileName); counter && !counter->empty()) {
      // The counter-patch also names keys of earlier patches, because ApplyPatch builds it from
      // all keys touched so far, not just those of the last patch.
      s.touched = UnionOfKeys(s.touched, Serialization::Json::ParseJsonToPropertyTree(*counter));
    }
  } catch (const std::exception& error) {
    Warning(std::string("The stored counter-patch cannot be read; the next patch will be refused. Details:\n") +
            error.what());
  }
}

// The plain resource wins over the compressed one, even when it is empty. Returns nullopt only
// when neither resource exists.
std::optional<std::string> ConfigTools::ReadShippedText() {
  if (auto text = ShippedResources::LoadText(ConfigTools::ConfigResourceName)) {
    Info("Loaded local config.");
    if (text->empty()) Warning("Local config is empty");
    return text;
  }
  auto bytes = ShippedResources::LoadBytes(ConfigTools::CompressedConfigResourceName);
  if (!bytes) {
    Warning("Local config not found");
    return std::nullopt;
  }
  std::string text;
  try {
    text = Utility::GZip::Decompress(*bytes);
  } catch (const IOException&) {
    Error("Corrupted config file. Check config.json.");
    throw;
  }
  Info("Loaded local config from compressed file.");
  if (text.empty()) Warning("Local config is empty");
  return text;
}

std::optional<std::string> ConfigTools::ReadConfigFile() {
  if (!FileUtility::FileExists(ConfigFileName, TargetDirectory::DataPath)) {
    Warning("Local config not found");
    return std::nullopt;
  }
  std::string text = FileUtility::ReadTextFile(ConfigFileName, TargetDirectory::DataPath);
  Info("Loaded local config.");
  if (text.empty()) Warning("Local config is empty");
  return text;
}

// Reads, parses and patches the configuration, then makes it the live one. Missing or empty text
// is no error: the configuration then starts from an empty tree. An exception while parsing leaves
// `live` as it was.
std::shared_ptr<Config> ConfigTools::Load(bool fromFile, bool reuseLive) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (reuseLive && s.live) return s.live;
  // Other threads wait at the mutex, so only a call from inside a running load on this thread gets
  // here. It receives null instead of recursing without end.
  if (s.loading) return nullptr;
  // Lines logged while loading go to the console: building the logger now would load the
  // configuration again from inside this load.
  Log::CreationDeferral deferral;
  s.loading = true;
  // Clears the flag on exceptions too; otherwise one corrupt text would make later loads return
  // null. It is destroyed before the lock, so the flag changes under the mutex.
  struct Done {
    State& s;
    ~Done() { s.loading = false; }
  } done{s};

  const std::optional<std::string> text = fromFile ? ReadConfigFile() : ReadShippedText();
  const auto hash = GetConfigHash();
  // The MD5 is taken over the raw text, so even a change of whitespace counts as a change. Without
  // text or hash the result is false.
  s.unchanged = text && hash && Utility::CryptographyUtility::MD5(*text) == *hash;
  s.shipped = PropertyTree();
  s.touched = PropertyTree();
  if (text && !text->empty()) {
    try {
      s.shipped = Serialization::Json::ParseJsonToPropertyTree(*text);
    } catch (const InvalidJsonFormatException&) {
      Error("Corrupted config file. Check config.json.");
      throw;
    }
  }
  auto config = std::make_shared<Config>(s.shipped);
  ApplyStoredPatch(*config);
  // Published only after the stored patch is merged, so callers do not receive this configuration
  // half prepared.
  s.live = config;
  return config;
}

void ConfigTools::WritePatchFiles(std::string_view patchText, const PropertyTree& counter, const std::string& id,
                                  const std::string& hash) {
  // The counter-patch first and the stored keys last: at every step the stored patch has a
  // counter-patch that covers it.
  FileUtility::WriteTextFile(ConfigTools::LastCounterPatchFileName, Serialization::Json::GetJsonFromPropertyTree(counter),
                             kPatchFolder);
  // If the process stops before this write, the old patch is left with the new counter-patch. That
  // still covers it, because the new one is built from the keys touched before plus those of the
  // new patch.
  FileUtility::WriteTextFile(ConfigTools::LastPatchFileName, patchText, kPatchFolder);
  auto& store = platform::KeyValueStore::Default();
  platform::KeyValueStore::Batch batch(store);
  store.SetString(ConfigTools::LastPatchIdKey, id);
  store.SetString(ConfigTools::PatchedConfigHashKey, hash);
  batch.Commit();
}

std::shared_ptr<Config> ConfigTools::LoadConfig() { return Load(false, true); }

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() { return Load(true, false); }

// Works in a fixed order: parse the patch, collect the touched keys, save if permanent, then
// restore and merge. Refusals come before anything is stored or changed. Example: shipped
// {"a":1,"b":2}, patch {"a":5}, then patch {"b":7}. The second call puts a back to 1 and sets b to
// 7, and its counter-patch is {"a":1,"b":2}.
void ConfigTools::ApplyPatch(std::string_view patchText, bool permanent) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  const auto config = LoadConfig();
  if (!config) {
    Error("The configuration is being loaded; the patch cannot be applied now.");
    return;
  }
  const std::string id = GetChecksum(patchText);
  auto& store = platform::KeyValueStore::Default();
  const std::string lastId = store.GetString(LastPatchIdKey);
  if (!lastId.empty() && lastId == id && FileUtility::FileExists(LastPatchFileName, kPatchFolder)) {
    Info("New patch is identical to currently applied one");
    return;
  }

  PropertyTree patch;
  try {
    patch = Serialization::Json::ParseJsonToPropertyTree(patchText);
    // An array such as [1,2] parses but has no keys to merge by; throwing here sends it through
    // the same log and return as malformed text.
    if (patch.HasSequentialLayout()) throw InvalidJsonFormatException("A configuration patch is a JSON object, not an array.");
  } catch (const InvalidJsonFormatException& error) {
    Error(std::string("Unable to apply patch. Invalid json format. Details in exception:\n") + error.what());
    return;
  }

  const auto hash = GetConfigHash();
  // Works on a copy, so a refusal below leaves the shared set unchanged.
  PropertyTree touched = s.touched;
  try {
    if (FileUtility::FileExists(LastPatchFileName, kPatchFolder) && StoredPatchIsForThisBuild(hash)) {
      const auto counter = ReadPatchFile(LastCounterPatchFileName);
      if (!counter || counter->empty()) {
        Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
        return;
      }
      touched = UnionOfKeys(touched, Serialization::Json::ParseJsonToPropertyTree(*counter));
    }
  } catch (const std::exception&) {
    Error("Can't load last patch's counter-patch. To prevent data corruption, merge won't happen!");
    return;
  }

  const PropertyTree newTouched = UnionOfKeys(touched, patch);
  if (permanent) {
    if (!hash) {
      Warning("The build has no configuration hash; the patch is applied for this session only.");
    } else {
      try {
        // Passing no `first` tree makes the counter-patch hold shipped values only, never values
        // from an earlier patch.
        WritePatchFiles(patchText, ThreeWayMerge(newTouched, nullptr, &s.shipped), id, *hash);
      } catch (const std::exception& error) {
        Error(std::string("Could not save patch on the disk because of I/O Exception\n") + error.what());
      }
    }
  }

  // Restore and merge run on a copy, so the live configuration is not given the state in between,
  // where the old patch is gone and the new one not yet in.
  PropertyTree target = *config;
  Restore(target, touched, &s.shipped);
  target.Update(patch);
  // `newTouched` goes along because the old and new trees can differ only in those keys.
  config->UpdateTo(target, newTouched);
  s.touched = newTouched;
}

PropertyTree ConfigTools::ThreeWayMerge(const PropertyTree& source, const PropertyTree* first,
                                        const PropertyTree* second) {
  PropertyTree counter(source.HasSequentialLayout());
  auto valueIn = [](const PropertyTree* tree, std::string_view key) -> const PropertyTree::Value* {
    return tree ? tree->properties().Find(key) : nullptr;
  };
  auto treeIn = [](const PropertyTree* tree, std::string_view key) -> const PropertyTree* {
    return tree ? tree->propertyTrees().Find(key) : nullptr;
  };
  for (const auto& [key, sourceTree] : source.propertyTrees()) {
    if (const auto* value = valueIn(first, key)) {
      counter.PutProperty(key, *value);
    } else if (treeIn(first, key) || treeIn(second, key)) {
      // Recursing keeps the counter-patch to the touched keys. Example: source {"t":{"x":null}}
      // and second {"t":{"x":1,"y":2}} give {"t":{"x":1}}; y is left out.
      counter.PutPropertyTree(key, ThreeWayMerge(*sourceTree, treeIn(first, key), treeIn(second, key)));
    } else if (const auto* shippedValue = valueIn(second, key)) {
      // The source has a sub-tree where a plain value was: source {"t":{"x":null}} and second
      // {"t":3} give {"t":3}.
      counter.PutProperty(key, *shippedValue);
    } else {
      PutNull(counter, key);
    }
  }
  for (const auto& [key, sourceValue] : source.properties()) {
    if (const auto* value = valueIn(first, key)) {
      counter.PutProperty(key, *value);
    } else if (const auto* secondValue = valueIn(second, key)) {
      counter.PutProperty(key, *secondValue);
    } else if (const PropertyTree* whole = treeIn(second, key) ? treeIn(second, key) : treeIn(first, key)) {
      // The source names the key as a whole, so the whole sub-tree is kept: source {"t":null} and
      // second {"t":{"x":1,"y":2}} give t with both x and y.
      counter.PutPropertyTree(key, *whole);
    } else {
      PutNull(counter, key);
    }
  }
  return counter;
}

std::optional<std::string> ConfigTools::GetConfigHash() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.hashOverridden) return s.hashOverride;
  if (!Data::Config::ConfigHash::HashValue) return std::nullopt;
  return std::string(Data::Config::ConfigHash::HashValue);
}

bool ConfigTools::IsConfigFileUnchanged() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.unchanged;
}

std::string ConfigTools::GetChecksum(std::string_view text) { return Utility::CryptographyUtility::MD5(text); }

// Clears memory only. The patch files, the stored keys and a hash override stay, so the next load
// can merge the stored patch again. Holders of the old Config pointer keep that object.
void ConfigTools::ResetConfigCache() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.live.reset();
  s.shipped = PropertyTree();
  s.touched = PropertyTree();
  s.unchanged = false;
}

void ConfigTools::OverrideConfigHash(std::optional<std::string> hash) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.hashOverridden = true;
  s.hashOverride = std::move(hash);
}

void ConfigTools::ClearConfigHashOverride() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.hashOverridden = false;
  s.hashOverride.reset();
}

}  // namespace Tessarin::Config
