#pragma once

#include "framework/assets/asset_request.h"

namespace Tessarin::Assets {

// An asset request seen through its interface I (ITextureRequest, IBundleRequest): it raises
// ProgressUpdated with each change of its progress and Finished once it has ended.
template <class I>
class ObservedAssetRequest : public AssetRequest, public virtual I {
 public:
  engine::Event<I&>& ProgressUpdated() override { return progressUpdated_; }
  engine::Event<I&>& Finished() override { return finished_; }

  void SetProgress(float progress) override {
    AssetRequest::SetProgress(progress);
    progressUpdated_.Invoke(*this);
  }

 protected:
  void RaiseFinished() override { finished_.Invoke(*this); }

 private:
  engine::Event<I&> progressUpdated_;
  engine::Event<I&> finished_;
};

}  // namespace Tessarin::Assets
