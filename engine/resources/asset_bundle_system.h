#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AssetBundle;
class AssetBundleLoad;

// The running engine's asset bundles: the loaded ones and the loads in progress, which it
// advances at the start of every frame in the order they were begun.
class AssetBundleSystem final : public EngineSystem {
 public:
  int order() const override { return -300; }
  void OnFrameStart() override;

  // Advances a load from the next frame start on.
  void Add(std::shared_ptr<AssetBundleLoad> load);
  // The loaded bundle of that name, or null; loaded() lists them in load order.
  std::shared_ptr<AssetBundle> Find(std::string_view name) const;
  const std::vector<std::shared_ptr<AssetBundle>>& loaded() const { return loaded_; }
  // Forgets a bundle (AssetBundle::Unload calls it); one it does not hold is ignored.
  void Remove(const AssetBundle& bundle);

 private:
  // Makes the bundle of an ended load loaded, unless one of its name is.
  void Complete(AssetBundleLoad& load);

  std::vector<std::shared_ptr<AssetBundle>> loaded_;
  std::vector<std::shared_ptr<AssetBundleLoad>> running_;
};

}  // namespace engine
