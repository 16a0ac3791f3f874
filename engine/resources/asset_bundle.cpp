/*
 * Holds a bundle's assets as bytes by name and copies or decodes them on request. BeginLoad only
 * queues a load with the engine's AssetBundleSystem, which later marks the finished bundle as
 * loaded and lists it; FindLoaded and Loaded read that list. Unload clears the bytes and takes the
 * bundle off the list.
 */
#include "engine/resources/asset_bundle.h"

#include "engine/rendering/texture2d.h"
#include "engine/resources/asset_bundle_load.h"
#include "engine/resources/asset_bundle_system.h"

namespace engine {

AssetBundle::AssetBundle(std::string name, Assets assets) : name_(std::move(name)), assets_(std::move(assets)) {}

std::shared_ptr<AssetBundleLoad> AssetBundle::BeginLoad(const std::filesystem::path& path) {
  auto load = std::make_shared<AssetBundleLoad>(path);
  Engine::Current().GetSystem<AssetBundleSystem>().Add(load);
  return load;
}

// Asking without a current engine or without the system gives null, while BeginLoad goes straight
// to Engine::Current().
std::shared_ptr<AssetBundle> AssetBundle::FindLoaded(std::string_view name) {
  const Engine* engine = Engine::TryCurrent();
  const AssetBundleSystem* system = engine ? engine->FindSystem<AssetBundleSystem>() : nullptr;
  return system ? system->Find(name) : nullptr;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::Loaded() {
  const Engine* engine = Engine::TryCurrent();
  const AssetBundleSystem* system = engine ? engine->FindSystem<AssetBundleSystem>() : nullptr;
  return system ? system->loaded() : std::vector<std::shared_ptr<AssetBundle>>{};
}

std::vector<std::string> AssetBundle::assetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : assets_) names.push_back(name);
  return names;
}

bool AssetBundle::Contains(std::string_view assetName) const { return assets_.find(assetName) != assets_.end(); }

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) const {
  const auto found = assets_.find(assetName);
  if (found == assets_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
  const auto found = assets_.find(assetName);
  if (found == assets_.end()) return std::nullopt;
  return std::string(found->second.begin(), found->second.end());
}

std::shared_ptr<Texture2D> AssetBundle::LoadTexture(std::string_view assetName) const {
  const auto found = assets_.find(assetName);
  if (found == assets_.end()) return nullptr;
  // The joined name, such as "pieces/ui/a.png", is there for the error message; a decoded texture
  // is renamed to "a".
  auto texture = Texture2D::Decode(found->second, name_ + "/" + found->first);
  texture->SetName(std::filesystem::path(found->first).stem().string());
  return texture;
}

void AssetBundle::Unload() {
  assets_.clear();
  // A bundle that was never listed, or is unloaded a second time, has nothing to remove.
  if (!loaded_) return;
  loaded_ = false;
  if (Engine* engine = Engine::TryCurrent()) {
    // Kept last because the list may hold the final owner of this bundle, and erasing that entry
    // would destroy the object.
    if (AssetBundleSystem* system = engine->FindSystem<AssetBundleSystem>()) system->Remove(*this);
  }
}

}  // namespace engine
