#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleLoad;
class Texture2D;

// A named set of assets loaded together from one folder or one archive file (see
// asset_bundle_archive.h), looked up by asset name. Bundles are loaded asynchronously, over at
// least one frame, and stay loaded in their engine until unloaded: while a bundle of a name
// is loaded, another load of that name ends without a bundle.
class AssetBundle {
 public:
  // Asset names to their bytes. Names are relative paths with '/' separators.
  using Assets = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

  // A bundle holding `assets`, counted as loaded; loads make them, tests may too.
  AssetBundle(std::string name, Assets assets);
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // Starts loading the folder or archive at `path` in the current engine. A folder's assets
  // are its regular files, named by their paths below it; its bundle is named after it.
  static std::shared_ptr<AssetBundleLoad> BeginLoad(const std::filesystem::path& path);
  // The loaded bundle of that name in the current engine, or null.
  static std::shared_ptr<AssetBundle> FindLoaded(std::string_view name);
  // The current engine's loaded bundles, in the order they were loaded.
  static std::vector<std::shared_ptr<AssetBundle>> Loaded();

  // The bundle's name, and whether it is still loaded (false after Unload).
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  // The asset names, sorted; none once unloaded.
  std::vector<std::string> assetNames() const;
  bool Contains(std::string_view assetName) const;
  // Nothing when the bundle holds no such asset or was unloaded.
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName) const;
  std::optional<std::string> LoadText(std::string_view assetName) const;
  // Decodes a PNG or JPEG asset; null when there is no such asset, AssetLoadError when it
  // cannot be decoded.
  std::shared_ptr<Texture2D> LoadTexture(std::string_view assetName) const;

  // Drops the assets and gives the name free for another load.
  void Unload();

 private:
  friend class AssetBundleSystem;

  std::string name_;
  Assets assets_;
  bool loaded_ = false;
};

}  // namespace engine
