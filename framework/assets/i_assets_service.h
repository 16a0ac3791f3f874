#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/i_asset_file_download_request.h"
#include "framework/assets/i_asset_request.h"
#include "framework/core/core_service_contract.h"

namespace Tessarin::Assets {

// Downloads files into a versioned cache in the persistent data folder and loads them as
// textures or asset bundles. Configured resources are named in the "CoreAssets" node, each
// with its default variant or its variants; temporary resources are any URL, cached under a
// name made from the URL and deleted at start once unused for the configured number of days.
//
// A resource argument is a resource identifier; without a variant the resource's current
// variant is used: its default variant, or its first variant named in the default-variant
// list. Unknown resources and variants and an empty server URL are ArgumentExceptions, a call
// naming a resource before the start or after the stop an InvalidOperationException. Loads
// hand back requests that are already started; a load from a cached or shipped file finishes
// a texture request within the call and a bundle request in a later frame. Main thread only.
class IAssetsService : public virtual ICoreService {
 public:
  using ProgressCallback = IAssetFileDownloadRequest::ProgressCallback;
  using FileRequestCallback = IAssetFileDownloadRequest::Callback;
  using TextureCallback = std::function<void(ITextureRequest&)>;
  using BundleCallback = std::function<void(IBundleRequest&)>;

  // Appends a variant to the default-variant list (a repeat is kept); the order of the list does not
  // matter, the resource's own order of variants does.
  virtual void AddDefaultVariant(const std::string& variantIdentifier) = 0;
  // The live list.
  virtual std::vector<std::string>& GetDefaultVariants() = 0;

  // Whether the variant's cache file is being downloaded now.
  virtual bool IsDownloadingResource(const std::string& resource) = 0;
  virtual bool IsDownloadingResource(const std::string& resource, const std::string& variant) = 0;
  // The running download of the variant, or null.
  virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(const std::string& resource) = 0;
  virtual std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(const std::string& resource,
                                                                   const std::string& variant) = 0;
  // Cancels the variant's running download (its request fails as cancelled); with none running a
  // warning is logged and nothing happens.
  virtual void CancelDownload(const std::string& resource) = 0;
  virtual void CancelDownload(const std::string& resource, const std::string& variant) = 0;

  // Whether the shipped copy or the cached file is of the required version or later.
  virtual bool IsResourceUpToDate(const std::string& resource) = 0;
  virtual bool IsResourceUpToDate(const std::string& resource, const std::string& variant) = 0;
  // Deletes the cached file, its side file and the folders that became empty.
  virtual void DeleteCachedResource(const std::string& resource) = 0;
  virtual void DeleteCachedResource(const std::string& resource, const std::string& variant) = 0;

  // Downloads into the cache without loading; a file already up to date succeeds at once.
  virtual void DownloadResource(const std::string& resource) = 0;
  virtual void DownloadResource(const std::string& resource, const std::string& variant) = 0;
  // With callbacks: `succeeded` or `failed` gets the file request; while the variant's download
  // runs it fails at once with AlreadyDownloading.
  virtual void DownloadResource(const std::string& resource, ProgressCallback progressChangedTo,
                                FileRequestCallback succeeded, FileRequestCallback failed) = 0;
  virtual void DownloadResource(const std::string& resource, const std::string& variant,
                                ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                                FileRequestCallback failed) = 0;

  // Downloads a URL into the temporary cache unless a file of `resourceVersion` or later is
  // there; requests for a URL whose download runs share it. An empty URL fails at once with
  // no request.
  virtual void DownloadTemporaryResource(const std::string& url, std::uint32_t resourceVersion,
                                         ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                                         FileRequestCallback failed) = 0;
  // Whether the URL's cached file is of `resourceVersion` or later; and its deletion with its side
  // file (nothing cached: nothing happens).
  virtual bool IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) = 0;
  virtual void DeleteTemporaryResource(const std::string& url) = 0;

  // The absolute path of the variant's data file.
  virtual std::string GetCachedResourcePath(const std::string& resource) = 0;
  virtual std::string GetCachedResourcePath(const std::string& resource, const std::string& variant) = 0;
  // The absolute path of the URL's cached data file; nothing when it is not cached.
  virtual std::optional<std::string> GetCachedTemporaryResourcePath(const std::string& url) = 0;

  // Loads the variant as a texture: from the shipped copy, the cache, or a download into the
  // cache; `ended` runs once when the request is done (also on failure: read its status code).
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, TextureCallback ended) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, TextureCallback ended,
                                                       TextureCallback progressUpdated) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant,
                                                       TextureCallback ended) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant,
                                                       TextureCallback ended, TextureCallback progressUpdated) = 0;

  // Loads a URL's file as a texture, downloading it unless a file of `resourceVersion` or later is
  // cached; `format`, `mipCount` and `linear` as in TextureLoadArgs (defaults: its defaults).
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url,
                                                                std::uint32_t resourceVersion) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                                int format, int mipCount, bool linear) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                                TextureCallback ended,
                                                                TextureCallback progressUpdated) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                                int format, TextureCallback ended,
                                                                TextureCallback progressUpdated) = 0;
  virtual std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                                int format, int mipCount, bool linear,
                                                                TextureCallback ended,
                                                                TextureCallback progressUpdated) = 0;

  // Former name of IsResourceUpToDate.
  virtual bool IsBundleUpToDate(const std::string& resource) = 0;
  virtual bool IsBundleUpToDate(const std::string& resource, const std::string& variant) = 0;

  // Loads the variant as an asset bundle, as LoadTexture does; a variant whose resourceName names
  // a bundle loaded already gets that bundle.
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, BundleCallback ended) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, BundleCallback ended,
                                                     BundleCallback progressUpdated) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant,
                                                     BundleCallback ended) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant,
                                                     BundleCallback ended, BundleCallback progressUpdated) = 0;

  // Loads a URL's file as an asset bundle, as LoadTemporaryTexture does.
  virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion) = 0;
  virtual std::shared_ptr<IBundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion,
                                                              BundleCallback ended, BundleCallback progressUpdated) = 0;

  // Former names of DeleteCachedResource and DownloadResource.
  virtual void DeleteCachedBundle(const std::string& resource) = 0;
  virtual void DeleteCachedBundle(const std::string& resource, const std::string& variant) = 0;
  virtual void DownloadBundle(const std::string& resource) = 0;
  virtual void DownloadBundle(const std::string& resource, const std::string& variant) = 0;
  virtual void DownloadBundle(const std::string& resource, ProgressCallback progressChangedTo,
                              FileRequestCallback succeeded, FileRequestCallback failed) = 0;
  virtual void DownloadBundle(const std::string& resource, const std::string& variant,
                              ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                              FileRequestCallback failed) = 0;
};

// Former name of IAssetsService.
class AssetsModule : public virtual IAssetsService {};

}  // namespace Tessarin::Assets
