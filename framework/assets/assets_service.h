#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/assets/asset_file_download_request.h"
#include "framework/assets/asset_metadata.h"
#include "framework/assets/i_assets_service.h"
#include "framework/core/core_service.h"

namespace Tessarin::Assets {

// Forward declarations are enough because this header uses these types just through pointers,
// references and shared_ptr. Inline code here that reads their members, or a field holding one by
// value, would need the full definitions included.
class AssetRequest;
class AssetsConfigNode;
struct AssetsResource;
struct AssetsResourceVariant;

// The asset service. Its start reads the "CoreAssets" node and cleans the cache: files of
// resources no longer configured, temporary files unused for longer than the retention and
// side files that cannot be read are deleted. Its stop cancels every running download and
// ends every running bundle load as failed.
//
// At most one download runs per cache path. A configured variant's second load while its
// download runs fails with AlreadyDownloading; requests for a URL whose download runs share
// that download, and a cancelled request leaves it running for the others.
//
// Every operation runs on the engine's main thread; one called from another thread throws
// InvalidOperationException (OffMainThreadError) before it touches anything: hand such calls
// to the main thread with ThreadUtility::ExecuteOnMainThread.
class AssetsService : public CoreService, public virtual AssetsModule {
 public:
  static constexpr const char* RemovedResourceMessage = "Removed undefined assets resource from the cache: {0}";
  static constexpr const char* RemovedTemporaryMessage = "Removed unused assets temporary file from the cache: {0}";
  static constexpr const char* RemovedStrayMessage = "Removed unfinished assets file from the cache: {0}";
  static constexpr const char* RemovedUnreadableWarning = "Removed unreadable assets side file from the cache: {0} ({1})";
  static constexpr const char* UnreadableVersionWarning = "Checking version of file {0}, but it does not exist!";
  static constexpr const char* HigherCachedVersionWarning =
      "Cached resource '{0}' version is higher than required. It can cause unexpected error in future updates.";
  static constexpr const char* HigherShippedVersionWarning =
      "Resource \"{0}\"{1} version in streaming assets is higher than required. It can cause unexpected error in future "
      "updates.";
  static constexpr const char* HigherTemporaryVersionWarning =
      "Cached resource for URL '{0}' version is higher than required. It can cause unexpected error in future updates.";
  static constexpr const char* LoadingShippedMessage = "Loading resource \"{0}\"{1} from streaming assets...";
  static constexpr const char* MovingMessage = "Moving resource \"{0}\"{1} to the new path...";
  static constexpr const char* LoadingCachedMessage = "Loading resource \"{0}\"{1} from local cache...";
  static constexpr const char* DownloadingMessage = "Downloading resource \"{0}\"{1} from remote server...";
  static constexpr const char* DownloadingTemporaryMessage = "Downloading resource \"{0}\" from remote server...";
  static constexpr const char* LoadingBundleFromMemoryMessage = "Loading asset bundle \"{0}\" from memory...";
  static constexpr const char* LoadingTemporaryMessage = "Will load resource '{0}' from local cache under path '{1}'.";
  static constexpr const char* DownloadingTemporaryLoadMessage = "Will download resource '{0}' from remote server.";
  static constexpr const char* AlreadyDownloadingError =
      "Another request is already downloading the resource variant. Check if any request is downloading the variant "
      "before starting the download. ";
  static constexpr const char* InvalidUrlError = "Invalid url `{0}`.";
  static constexpr const char* NoDownloadWarning = "There is no asset download request being active for the resource: {0}.";
  static constexpr const char* NoVariantDownloadWarning =
      "There is no asset download request being active for the resource: {0} with variant {1}.";
  static constexpr const char* EmptyServerUrlError = "Server url cannot be empty.";
  static constexpr const char* OffMainThreadError =
      "The assets service was called off the main thread; hand the call to the main thread first.";

  AssetsService();
  ~AssetsService() override;

  void AddDefaultVariant(const std::string& variantIdentifier) override;
  std::vector<std::string>& GetDefaultVariants() override {
    RequireMainThread();
    return defaultVariants_;
  }

  bool IsDownloadingResource(const std::string& resource) override;
  bool IsDownloadingResource(const std::string& resource, const std::string& variant) override;
  std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(const std::string& resource) override;
  std::shared_ptr<IAssetRequest> GetCurrentDownloadRequest(const std::string& resource,
                                                           const std::string& variant) override;
  void CancelDownload(const std::string& resource) override;
  void CancelDownload(const std::string& resource, const std::string& variant) override;

  bool IsResourceUpToDate(const std::string& resource) override;
  bool IsResourceUpToDate(const std::string& resource, const std::string& variant) override;
  void DeleteCachedResource(const std::string& resource) override;
  void DeleteCachedResource(const std::string& resource, const std::string& variant) override;

  void DownloadResource(const std::string& resource) override;
  void DownloadResource(const std::string& resource, const std::string& variant) override;
  // Progress comes first here, while the texture and bundle loads take the ended callback first.
  // The succeeded and failed callbacks have the same type, so swapping them compiles and reports
  // each outcome to the wrong one.
  void DownloadResource(const std::string& resource, ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                        FileRequestCallback failed) override;
  void DownloadResource(const std::string& resource, const std::string& variant, ProgressCallback progressChangedTo,
                        FileRequestCallback succeeded, FileRequestCallback failed) override;

  // The version comes from the caller, since a URL names no configured variant to take it from. It
  // is a minimum: a cached file of the same or a later version satisfies the request.
  void DownloadTemporaryResource(const std::string& url, std::uint32_t resourceVersion,
                                 ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                                 FileRequestCallback failed) override;
  bool IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) override;
  void DeleteTemporaryResource(const std::string& url) override;

  std::string GetCachedResourcePath(const std::string& resource) override;
  std::string GetCachedResourcePath(const std::string& resource, const std::string& variant) override;
  // Unlike the lookups by resource name, this one can answer with no value, so the result must be
  // tested before it is used as a path.
  std::optional<std::string> GetCachedTemporaryResourcePath(const std::string& url) override;

  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource) override;
  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, TextureCallback ended) override;
  // Both callbacks have the same type and differ by position alone: ended first, then progress.
  // Exchanging them still compiles.
  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, TextureCallback ended,
                                               TextureCallback progressUpdated) override;
  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant) override;
  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant,
                                               TextureCallback ended) override;
  std::shared_ptr<ITextureRequest> LoadTexture(const std::string& resource, const std::string& variant,
                                               TextureCallback ended, TextureCallback progressUpdated) override;

  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion) override;
  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                        int format, int mipCount, bool linear) override;
  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                        TextureCallback ended,
                                                        TextureCallback progressUpdated) override;
  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                        int format, TextureCallback ended,
                                                        TextureCallback progressUpdated) override;
  std::shared_ptr<ITextureRequest> LoadTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                        int format, int mipCount, bool linear, TextureCallback ended,
                                                        TextureCallback progressUpdated) override;

  // For checking, deleting and downloading, a bundle is treated as any other resource file, so
  // these calls forward to the resource versions. They share the cache path and running download
  // with them: DownloadBundle and DownloadResource for the same variant compete for one slot, and
  // deleting through either name removes the same file.
  bool IsBundleUpToDate(const std::string& resource) override { return IsResourceUpToDate(resource); }
  bool IsBundleUpToDate(const std::string& resource, const std::string& variant) override {
    return IsResourceUpToDate(resource, variant);
  }

  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource) override;
  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, BundleCallback ended) override;
  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, BundleCallback ended,
                                             BundleCallback progressUpdated) override;
  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant) override;
  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant,
                                             BundleCallback ended) override;
  std::shared_ptr<IBundleRequest> LoadBundle(const std::string& resource, const std::string& variant,
                                             BundleCallback ended, BundleCallback progressUpdated) override;

  std::shared_ptr<IBundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion) override;
  std::shared_ptr<IBundleRequest> LoadTemporaryBundle(const std::string& url, std::uint32_t resourceVersion,
                                                      BundleCallback ended, BundleCallback progressUpdated) override;

  void DeleteCachedBundle(const std::string& resource) override { DeleteCachedResource(resource); }
  void DeleteCachedBundle(const std::string& resource, const std::string& variant) override {
    DeleteCachedResource(resource, variant);
  }
  void DownloadBundle(const std::string& resource) override { DownloadResource(resource); }
  void DownloadBundle(const std::string& resource, const std::string& variant) override {
    DownloadResource(resource, variant);
  }
  // The callbacks arrive by value and are moved on, which avoids a second copy of whatever they
  // capture. They must not be used here after the forwarding call.
  void DownloadBundle(const std::string& resource, ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                      FileRequestCallback failed) override {
    DownloadResource(resource, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
  }
  void DownloadBundle(const std::string& resource, const std::string& variant, ProgressCallback progressChangedTo,
                      FileRequestCallback succeeded, FileRequestCallback failed) override {
    DownloadResource(resource, variant, std::move(progressChangedTo), std::move(succeeded), std::move(failed));
  }

  // The node, while the service runs.
  std::shared_ptr<AssetsConfigNode> config() const { return node_; }

 protected:
  void InitializeService() override;
  void DeinitializeService() override;

 private:
  // One configured variant as a call names it.
  struct Target {
    const AssetsResource* resource = nullptr;
    const AssetsResourceVariant* variant = nullptr;
    // The base path of its cache file.
    std::string cachePath;
    // "" or " variant \"<identifier>\"", for the log.
    std::string label;
  };
  // Both types are left incomplete here, which shared_ptr allows because it records how to delete
  // its object when it is created. Their layout can change without touching this header.
  struct RunningDownload;
  struct Downloads;

  const AssetsConfigNode& RequireNode() const;
  const AssetsResource& FindResource(const std::string& name) const;
  const AssetsResourceVariant& GetVariant(const AssetsResource& resource) const;
  const AssetsResourceVariant& GetVariant(const AssetsResource& resource, const std::string& variant) const;
  // Throws InvalidOperationException on a thread other than the engine's main thread.
  static void RequireMainThread();
  Target Resolve(const std::string& resource) const;
  Target Resolve(const std::string& resource, const std::string& variant) const;
  Target MakeTarget(const AssetsResource& resource, const AssetsResourceVariant& variant) const;
  std::string DownloadUrl(const AssetsResourceVariant& variant) const;

  bool IsShippedCopyUsable(const AssetsResourceVariant& variant) const;
  // The side file of a base path, read once, when its data file exists and is of
  // `requiredVersion` or later.
  std::optional<AssetMetadata> UpToDateCachedFile(const std::string& basePath, std::uint32_t requiredVersion) const;
  bool IsUpToDate(const Target& target) const;
  // Moves a usable file of the earlier layout to the variant's cache path; its side file when
  // it did.
  std::optional<AssetMetadata> MoveEarlierLayoutFile(const Target& target);
  bool IsConfiguredCachePath(const std::string& basePath) const;
  // The cached data file of a URL of `resourceVersion` or later.
  std::optional<std::string> UsableTemporaryFile(const std::string& url, const std::string& basePath,
                                                 std::uint32_t resourceVersion) const;

  bool IsDownloading(const Target& target) const;
  std::shared_ptr<IAssetRequest> CurrentDownload(const Target& target) const;
  // The variant is a pointer so that it can be null when the call named none, which separates the
  // two warnings for a missing download: one has a place for the variant and the other does not.
  void Cancel(const Target& target, const std::string& resource, const std::string* variant);
  void Download(const Target& target, ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                FileRequestCallback failed);
  // Takes the request as the general AssetRequest, so how the file is obtained does not depend on
  // whether a texture or a bundle is wanted.
  void Load(const std::shared_ptr<AssetRequest>& request, const Target& target);
  void LoadTemporary(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                     std::uint32_t resourceVersion);
  // The running download of the URL's path, joined, or a new one; null when the path's
  // download belongs to another URL.
  std::shared_ptr<AssetFileDownloadRequest> JoinTemporaryDownload(const std::string& url, const std::string& basePath,
                                                                  std::uint32_t resourceVersion);
  std::shared_ptr<AssetFileDownloadRequest> MakeFileRequest(const std::string& url, const std::string& basePath,
                                                            std::uint32_t version) const;
  // Keeps `download` as the running download of its base path (with the configured variant's
  // request, null for a temporary download) and starts it; the path is free again before
  // `listener` hears the outcome.
  void Run(const std::shared_ptr<AssetFileDownloadRequest>& download, std::shared_ptr<AssetRequest> variantRequest,
           AssetFileDownloadRequest::Listener listener = {});
  // A finished file request for a file that is cached at `location` already, or shipped
  // (no location).
  void ReportUpToDate(const Target& target, const std::optional<std::string>& location,
                      const ProgressCallback& progressChangedTo, const FileRequestCallback& succeeded);

  std::shared_ptr<ITextureRequest> StartTexture(const Target& target, TextureCallback ended,
                                                TextureCallback progressUpdated);
  std::shared_ptr<ITextureRequest> StartTemporaryTexture(const std::string& url, std::uint32_t resourceVersion,
                                                         int format, int mipCount, bool linear, TextureCallback ended,
                                                         TextureCallback progressUpdated);
  std::shared_ptr<IBundleRequest> StartBundle(const Target& target, BundleCallback ended,
                                              BundleCallback progressUpdated);

  void CleanCache();
  void CleanResources();
  void CleanTemporaryFiles();
  void CancelAllDownloads();

  std::shared_ptr<AssetsConfigNode> node_;
  // A vector keeps the identifiers in the order they were added. Outside code can change it
  // through GetDefaultVariants, so do not hold iterators or references into it across calls to
  // callbacks.
  std::vector<std::string> defaultVariants_;
  // Shared with the downloads' callbacks, which may outlive the service.
  std::shared_ptr<Downloads> downloads_;
};

}  // namespace Tessarin::Assets
