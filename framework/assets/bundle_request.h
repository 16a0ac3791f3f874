#pragma once

#include "framework/assets/asset_request.h"

namespace Tessarin::Assets {

class BundleRequest : public AssetRequest, public virtual IBundleRequest {
 public:
  std::shared_ptr<engine::AssetBundle> Bundle() const override { return bundle_; }
  void SetBundle(std::shared_ptr<engine::AssetBundle> bundle) override { bundle_ = std::move(bundle); }
  engine::Event<IBundleRequest&>& ProgressUpdated() override { return progressUpdated_; }
  engine::Event<IBundleRequest&>& Finished() override { return finished_; }

  void SetProgress(float progress) override {
    AssetRequest::SetProgress(progress);
    progressUpdated_.Invoke(*this);
  }

 protected:
  void RaiseFinished() override { finished_.Invoke(*this); }

 private:
  std::shared_ptr<engine::AssetBundle> bundle_;
  engine::Event<IBundleRequest&> progressUpdated_;
  engine::Event<IBundleRequest&> finished_;
};

}  // namespace Tessarin::Assets
