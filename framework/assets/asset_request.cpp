/*
 * Holds the state of an asset request and ends it, through Finish or CancelDownload. Both set the
 * result, done and Idle before RaiseFinished, so observers see the final state.
 */
#include "framework/assets/asset_request.h"

#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/i_asset_file_download_request.h"
#include "framework/logging/log.h"

namespace Tessarin::Assets {

void AssetRequest::SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> download,
                                          std::function<void()> cancel) {
  fileDownloadRequest_ = std::move(download);
  cancelDownload_ = std::move(cancel);
}

void AssetRequest::Finish(bool success) {
  if (isDone_) return;
  isSuccessful_ = success;
  if (success) {
    Log::Info(CompletedMessage);
  } else if (error_.empty()) {
    // Reached only when no error text was set; it replaces any status code set earlier. A failure
    // with a text keeps its code.
    statusCode_ = AssetsRequestStatusCode::UnknownError;
    error_ = UnknownErrorText;
    Log::Error(UnknownErrorMessage);
  } else {
    Log::ErrorFormat(ErrorMessage, error_);
  }
  // Progress reaches 1 only for a success; a failure keeps how far it came.
  if (success) SetProgress(1);
  isDone_ = true;
  state_ = AssetRequestState::Idle;
  RaiseFinished();
}

void AssetRequest::CancelDownload() {
  if (state_ != AssetRequestState::Downloading || isDone_) {
    Log::Warning(NotDownloadingWarning);
    return;
  }
  // The supplied action wins over cancelling the download directly, which would also end it for
  // others sharing it.
  if (cancelDownload_) {
    cancelDownload_();
  } else if (fileDownloadRequest_) {
    fileDownloadRequest_->CancelDownload();
  }
  isSuccessful_ = false;
  statusCode_ = AssetsRequestStatusCode::ClientClosedRequest;
  error_ = ClientClosedError;
  isDone_ = true;
  state_ = AssetRequestState::Idle;
  RaiseFinished();
}

}  // namespace Tessarin::Assets
