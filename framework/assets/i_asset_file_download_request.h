#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tessarin::Assets {

// One HTTP download into the asset cache. When it ends, the file has its side file and the
// extension its Content-Type gives. Main thread only.
class IAssetFileDownloadRequest {
 public:
  using Callback = std::function<void(const std::shared_ptr<IAssetFileDownloadRequest>&)>;
  using ProgressCallback = std::function<void(float)>;

  virtual ~IAssetFileDownloadRequest() = default;
  // Whether the download has ended, and whether it stored its file.
  virtual bool IsDone() const = 0;
  virtual bool IsSuccessful() const = 0;
  // An AssetsRequestStatusCode value.
  virtual int StatusCode() const = 0;
  virtual void SetStatusCode(int statusCode) = 0;
  virtual std::string Error() const = 0;
  // The absolute path the file is saved to.
  virtual std::string DestinationPath() const = 0;
  // Where the file is, relative to the persistent data folder, once the request succeeded.
  virtual std::optional<std::string> DownloadedFileLocation() const = 0;
  virtual std::string FileUrl() const = 0;
  // Starts the download once; `progressChangedTo` gets fractions from 0 to 1, then one of
  // `succeeded` and `failed` is called with the request.
  virtual void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) = 0;
  virtual void StartDownload() = 0;
  virtual void CancelDownload() = 0;
};

}  // namespace Tessarin::Assets
