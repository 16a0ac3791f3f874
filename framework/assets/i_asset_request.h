#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {
class AssetBundle;
class Texture2D;
}  // namespace engine

namespace Tessarin::Assets {

class ITextureLoadArgs;

enum class AssetRequestState { Idle = 0, Downloading = 1, Loading = 2 };

// One load of one resource or URL into memory: Idle, then (Downloading, then) Loading, then
// Idle again with IsDone set. Main thread only.
class IAssetRequest {
 public:
  virtual ~IAssetRequest() = default;
  // Where the request stands; IsSuccessful is meaningful once IsDone.
  virtual AssetRequestState State() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  // Empty while there is no error.
  virtual std::string Error() const = 0;
  virtual void SetError(std::string error) = 0;
  // An AssetsRequestStatusCode value.
  virtual int StatusCode() const = 0;
  virtual void SetStatusCode(int statusCode) = 0;
  // From 0 to 1.
  virtual float Progress() const = 0;
  // Ends a request that is downloading with ClientClosedRequest; other states only warn.
  virtual void CancelDownload() = 0;
};

// A request that loads a texture. Finished is raised once when it ends, ProgressUpdated with
// each change of its progress.
class ITextureRequest : public virtual IAssetRequest {
 public:
  // The texture once loaded (null before and after a failure); set by the loader.
  virtual std::shared_ptr<engine::Texture2D> LoadedTexture() const = 0;
  virtual void SetLoadedTexture(std::shared_ptr<engine::Texture2D> texture) = 0;
  // How the texture is decoded, fixed when the request is made.
  virtual const ITextureLoadArgs& TextureLoadArgs() const = 0;
  virtual engine::Event<ITextureRequest&>& ProgressUpdated() = 0;
  virtual engine::Event<ITextureRequest&>& Finished() = 0;
};

// A request that loads an asset bundle; its events work as a texture request's do.
class IBundleRequest : public virtual IAssetRequest {
 public:
  // The bundle once loaded (null before and after a failure); set by the loader.
  virtual std::shared_ptr<engine::AssetBundle> Bundle() const = 0;
  virtual void SetBundle(std::shared_ptr<engine::AssetBundle> bundle) = 0;
  virtual engine::Event<IBundleRequest&>& ProgressUpdated() = 0;
  virtual engine::Event<IBundleRequest&>& Finished() = 0;
};

}  // namespace Tessarin::Assets
