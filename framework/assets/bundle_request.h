/*
 * Adds to the observed request a shared bundle pointer, null until SetBundle stores one; state,
 * progress and events come from the base.
 */
#pragma once

#include "framework/assets/observed_asset_request.h"

namespace Tessarin::Assets {

class BundleRequest : public ObservedAssetRequest<IBundleRequest> {
 public:
  std::shared_ptr<engine::AssetBundle> Bundle() const override { return bundle_; }
  void SetBundle(std::shared_ptr<engine::AssetBundle> bundle) override { bundle_ = std::move(bundle); }

 private:
  std::shared_ptr<engine::AssetBundle> bundle_;
};

}  // namespace Tessarin::Assets
