#pragma once

#include "framework/assets/observed_asset_request.h"
#include "framework/assets/texture_load_args.h"

namespace Tessarin::Assets {

// The asset service's texture request: the decode arguments it was made with and the texture
// the loader sets.
class TextureRequest : public ObservedAssetRequest<ITextureRequest> {
 public:
  TextureRequest() = default;
  explicit TextureRequest(const Assets::TextureLoadArgs& loadArgs) : loadArgs_(loadArgs) {}

  std::shared_ptr<engine::Texture2D> LoadedTexture() const override { return texture_; }
  void SetLoadedTexture(std::shared_ptr<engine::Texture2D> texture) override { texture_ = std::move(texture); }
  const ITextureLoadArgs& TextureLoadArgs() const override { return loadArgs_; }

 private:
  // The qualifier is needed: inside this class the plain name TextureLoadArgs means the method.
  Assets::TextureLoadArgs loadArgs_;
  std::shared_ptr<engine::Texture2D> texture_;
};

}  // namespace Tessarin::Assets
