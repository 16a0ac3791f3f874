#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/assets/i_asset_file_download_request.h"

namespace Tessarin::Web {
class FileDownloadRequest;
}

namespace Tessarin::Assets {

// A download into the cache, on the framework's file download (its events dispatched on the
// main thread). The bytes go to a part file; on success the data file takes its place under
// the base path plus the extension of the response's Content-Type, any older data file of the
// base path with another extension is removed, and the side file is written last, whole. A
// failure leaves no partial or unrecorded file behind (an older complete file stays).
//
// Several listeners may wait for one download (two requests for one URL share it); each gets
// the outcome in the order it was added. Main thread only.
class AssetFileDownloadRequest final : public IAssetFileDownloadRequest,
                                       public std::enable_shared_from_this<AssetFileDownloadRequest> {
 public:
  static constexpr const char* FinalizedError = "The download process has already been finalized.";
  static constexpr const char* StartedError = "The download process has already been started";
  static constexpr const char* CancelledError = "Request has been cancelled.";
  static constexpr const char* MetaFileError =
      "Could not create meta file for asset '{0}' in version '{1}'. The file might be corrupted.";

  struct Listener {
    ProgressCallback progressChangedTo;
    Callback succeeded;
    Callback failed;
  };
  using ListenerId = std::uint64_t;

  // `relativeSavePath` is the base path in the persistent data folder.
  AssetFileDownloadRequest(std::string url, std::string relativeSavePath, std::uint32_t version,
                           int timeoutMilliseconds);
  ~AssetFileDownloadRequest() override;

  bool IsDone() const override { return isDone_; }
  bool IsSuccessful() const override { return isSuccessful_; }
  int StatusCode() const override { return statusCode_; }
  void SetStatusCode(int statusCode) override { statusCode_ = statusCode; }
  std::string Error() const override;
  std::string DestinationPath() const override;
  std::optional<std::string> DownloadedFileLocation() const override { return downloadedFileLocation_; }
  std::string FileUrl() const override { return url_; }
  void StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) override;
  void StartDownload() override { StartDownload({}, {}, {}); }
  void CancelDownload() override;

  // The base path, and once the download succeeded, the data file's path.
  const std::string& relativeSavePath() const { return relativeSavePath_; }
  std::uint32_t version() const { return version_; }
  // The side file records the highest version a listener asked for.
  void RequireVersion(std::uint32_t version);
  bool downloadStarted() const { return downloadStarted_; }

  // Adds a listener to a started download; when it has ended already, the listener is called
  // at once.
  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  std::size_t listenerCount() const { return listeners_.size(); }

  // Ends the request without a download: done, with the download's mapped status code (0 when
  // it never ran). A successful one on a file already cached records where it is.
  void Finalize(bool success, std::optional<std::string> fileLocation = std::nullopt);
  void Fail(int statusCode, std::string error);
  // Stops listening to a running transfer and cancels it, then ends at once as cancelled
  // (WebRequestCanceled), telling the listeners. The transfer removes its part file.
  void Abandon();
  // The same without telling anyone, for an owner that goes away.
  void Detach();

 private:
  void OnSucceeded();
  void OnFailed();
  // Calls every listener once with the outcome.
  void Notify(bool success);

  const std::string url_;
  std::string relativeSavePath_;
  std::uint32_t version_;
  std::shared_ptr<Web::FileDownloadRequest> fileDownloadRequest_;
  bool isDone_ = false;
  bool isSuccessful_ = false;
  int statusCode_ = 0;
  std::string error_;
  std::optional<std::string> downloadedFileLocation_;
  bool downloadStarted_ = false;
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextListener_ = 0;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace Tessarin::Assets
