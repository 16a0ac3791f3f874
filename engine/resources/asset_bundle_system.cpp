/*
 * Drives the running loads at each frame start and keeps the list of loaded bundles. A load that
 * Advance finishes goes to Complete, which lists its bundle or turns the result into an error;
 * ended loads are then dropped.
 */
#include "engine/resources/asset_bundle_system.h"

#include <algorithm>

#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_bundle_load.h"

namespace engine {

void AssetBundleSystem::OnFrameStart() {
  // Loads begun while this runs wait for the next frame.
  const std::vector<std::shared_ptr<AssetBundleLoad>> running = running_;
  for (const auto& load : running) {
    // Loads aborted since the last frame are skipped here and dropped by the erase below.
    if (!load->isDone() && load->Advance()) Complete(*load);
  }
  std::erase_if(running_, [](const std::shared_ptr<AssetBundleLoad>& load) { return load->isDone(); });
}

void AssetBundleSystem::Add(std::shared_ptr<AssetBundleLoad> load) { running_.push_back(std::move(load)); }

std::shared_ptr<AssetBundle> AssetBundleSystem::Find(std::string_view name) const {
  const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                  [&](const std::shared_ptr<AssetBundle>& bundle) { return bundle->name() == name; });
  return found == loaded_.end() ? nullptr : *found;
}

void AssetBundleSystem::Remove(const AssetBundle& bundle) {
  std::erase_if(loaded_, [&](const std::shared_ptr<AssetBundle>& entry) { return entry.get() == &bundle; });
}

void AssetBundleSystem::Complete(AssetBundleLoad& load) {
  const std::shared_ptr<AssetBundle> bundle = load.bundle();
  if (!bundle) return;
  // Names are compared here and not in Add, because an archive's bundle name is known only once
  // its header is read: of two running loads of "a", the one finishing first wins.
  if (Find(bundle->name())) {
    load.EndWith(nullptr, "an asset bundle named '" + bundle->name() + "' is loaded already");
    return;
  }
  bundle->loaded_ = true;
  loaded_.push_back(bundle);
}

}  // namespace engine
