#pragma once

#include "framework/assets/asset_request.h"
#include "framework/assets/texture_load_args.h"

namespace Tessarin::Assets {

class TextureRequest : public AssetRequest, public virtual ITextureRequest {
 public:
  TextureRequest() = default;
  explicit TextureRequest(const Assets::TextureLoadArgs& loadArgs) : loadArgs_(loadArgs) {}

  std::shared_ptr<engine::Texture2D> LoadedTexture() const override { return texture_; }
  void SetLoadedTexture(std::shared_ptr<engine::Texture2D> texture) override { texture_ = std::move(texture); }
  const ITextureLoadArgs& TextureLoadArgs() const override { return loadArgs_; }
  engine::Event<ITextureRequest&>& ProgressUpdated() override { return progressUpdated_; }
  engine::Event<ITextureRequest&>& Finished() override { return finished_; }

  void SetProgress(float progress) override {
    AssetRequest::SetProgress(progress);
    progressUpdated_.Invoke(*this);
  }

 protected:
  void RaiseFinished() override { finished_.Invoke(*this); }

 private:
  Assets::TextureLoadArgs loadArgs_;
  std::shared_ptr<engine::Texture2D> texture_;
  engine::Event<ITextureRequest&> progressUpdated_;
  engine::Event<ITextureRequest&> finished_;
};

}  // namespace Tessarin::Assets
