#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/config.h"

namespace Tessarin::Config {

// Loads the configuration shipped with the app, re-applies the last remote patch when it was
// made for this build, and applies new patches. Each permanent patch is kept in the persistent
// data folder with its counter-patch: the shipped value of every key that any patch in effect
// touched ("null" where the key was not shipped), so that the next patch first puts those keys
// back and the tree always equals the shipped configuration merged with the last patch, in
// the session and after a restart alike. The process has one live configuration, which
// LoadConfig returns and ApplyPatch patches. Safe to call from any thread.
class ConfigTools {
 public:
  static constexpr const char* ConfigResourceName = "Core/config";
  static constexpr const char* CompressedConfigResourceName = "Core/compressed_config";
  static constexpr const char* ConfigFileName = "Core/config.json";
  static constexpr const char* LastPatchFileName = "lastPatch.json";
  static constexpr const char* LastCounterPatchFileName = "lastCounterPatch.json";
  static constexpr const char* CachedConfigFileName = "cached_config.json";
  static constexpr const char* LastPatchIdKey = "Core_LastPatchId";
  static constexpr const char* PatchedConfigHashKey = "Core_PatchedConfigHash";

  // The live configuration, loaded on the first call: the shipped text (plain, else GZip),
  // checked against the build hash, with the stored patch merged in when it was made for this
  // build (a stored patch of another build, or of a build without hash, is deleted). A shipped
  // text that does not parse logs "Corrupted config file. Check config.json." and throws
  // Serialization::Json::InvalidJsonFormatException.
  static std::shared_ptr<Config> LoadConfig();
  // The same from the file "Core/config.json" of the data folder; it becomes the live one.
  static std::shared_ptr<Config> LoadConfigFromFile();

  // Applies a patch to the live configuration: the keys of the patch in effect return to their
  // shipped values, then the new patch is merged. A permanent patch is also stored, unless the
  // build has no hash. Problems are logged and leave the configuration as it was, except that a
  // failed write still merges.
  static void ApplyPatch(std::string_view patchText, bool permanent);

  // The counter-patch of `source`: for each key of `source`, the value `first` has (else
  // `second`'s, else JSON null), recursing into sub-trees; where `source` replaces a sub-tree by
  // a value, the whole sub-tree.
  static PropertyTree ThreeWayMerge(const PropertyTree& source, const PropertyTree* first, const PropertyTree* second);

  // The build hash, or nothing when the build has none.
  static std::optional<std::string> GetConfigHash();
  static bool IsHashValid() { return GetConfigHash().has_value(); }
  // Whether the loaded text's MD5 equals the build hash.
  static bool IsConfigFileUnchanged();
  static std::string GetChecksum(std::string_view text);

  // Forgets the loaded configuration; the next LoadConfig reads it again (as after a restart).
  static void ResetConfigCache();

  // Puts another build hash in place of the generated one (nullopt: a build without hash).
  static void OverrideConfigHash(std::optional<std::string> hash);
  static void ClearConfigHashOverride();

 private:
  struct State;
  static State& state();
  static std::optional<std::string> ReadShippedText();
  static std::optional<std::string> ReadConfigFile();
  static std::shared_ptr<Config> Load(bool fromFile, bool reuseLive);
  static void ApplyStoredPatch(Config& config);
  static void DeleteStoredPatch();
  static void WritePatchFiles(std::string_view patchText, const PropertyTree& counter, const std::string& id,
                              const std::string& hash);
};

}  // namespace Tessarin::Config
