#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/utility/target_directory.h"

namespace Tessarin::Assets {

class AssetFileDownloadRequest;
class AssetRequest;

// Loads files into asset requests: a texture at once, an asset bundle over frames in a
// sequence on the frame host; or waits for a download into the cache first. Main thread only.
class AssetsResourcesLoader {
 public:
  static constexpr const char* TextureLoadedMessage = "Loaded Texture from path {0}.";
  static constexpr const char* TextureError = "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.";
  static constexpr const char* BundleError =
      "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.";
  static constexpr const char* BundleInterruptedError =
      "Loading the asset bundle was interrupted because the core is deinitializing.";
  static constexpr const char* NoFrameHostError = "Asset bundles are loaded on the frame host service, which is not running.";
  static constexpr const char* UnreadableWarning = "Resource \"{0}\" is read as null, please check if file exist.";
  static constexpr const char* UnsupportedFormatWarning =
      "Current platform does not support this format {0}. The texture will be decompressed.";

  // Sets the request Loading and loads `relativePath` of `target` into it (for a request with
  // a download behind it, the downloaded file). A request of another kind than texture or
  // bundle is an ArgumentException (through Exceptions).
  static void LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request, const std::string& relativePath,
                                   Utility::TargetDirectory target);
  // Sets the request Downloading and waits for `download` (running, or about to be started by
  // the caller; several requests may wait for one), then loads the downloaded file, or fails
  // with the download's error and status code. Cancelling the request runs `cancel` once it
  // stopped listening.
  static void DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                const std::shared_ptr<AssetFileDownloadRequest>& download,
                                                std::function<void()> cancel);
  // Ends every running bundle load as failed (ClientClosedRequest) and stops its sequence.
  static void InterruptBundleLoads();
};

}  // namespace Tessarin::Assets
