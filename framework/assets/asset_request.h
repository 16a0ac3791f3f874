#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/assets/i_asset_request.h"

namespace Tessarin::Assets {

class IAssetFileDownloadRequest;

// The common part of texture and bundle requests. A request ends once: Finish or a cancel
// while downloading; later calls of Finish change nothing.
class AssetRequest : public virtual IAssetRequest {
 public:
  static constexpr const char* CompletedMessage = "Asset request has been completed.";
  static constexpr const char* UnknownErrorText = "Unknown texture request error.";
  static constexpr const char* UnknownErrorMessage = "Asset request finished with an unknown error.";
  static constexpr const char* ErrorMessage = "Asset request finished with an error: \"{0}\".";
  static constexpr const char* NotDownloadingWarning = "Cannot cancel request which is currently not downloading file.";
  static constexpr const char* ClientClosedError = "Client closed the request.";

  AssetRequestState State() const override { return state_; }
  // Set by the service and the loader as the request moves on; callers only read them.
  void SetState(AssetRequestState state) { state_ = state; }
  bool IsDone() const override { return isDone_; }
  bool IsSuccessful() const override { return isSuccessful_; }
  std::string Error() const override { return error_; }
  void SetError(std::string error) override { error_ = std::move(error); }
  int StatusCode() const override { return statusCode_; }
  void SetStatusCode(int statusCode) override { statusCode_ = statusCode; }
  float Progress() const override { return progress_; }
  // The progress, from 0 to 1; a request with observers also raises ProgressUpdated.
  virtual void SetProgress(float progress) { progress_ = progress; }

  // The download behind the request, when one was needed.
  std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest() const { return fileDownloadRequest_; }
  // `cancel` is what cancelling does to the download: the loader that attached the request
  // to a shared download leaves it running for the others.
  void SetFileDownloadRequest(std::shared_ptr<IAssetFileDownloadRequest> download, std::function<void()> cancel);

  // Ends the request: successful, or failed with its error (UnknownError when it has none);
  // then progress 1, done, Idle.
  virtual void Finish(bool success);
  void CancelDownload() override;

 protected:
  // Raised once the request has ended.
  virtual void RaiseFinished() {}

 private:
  AssetRequestState state_ = AssetRequestState::Idle;
  bool isDone_ = false;
  bool isSuccessful_ = false;
  std::string error_;
  int statusCode_ = 0;
  float progress_ = 0;
  std::shared_ptr<IAssetFileDownloadRequest> fileDownloadRequest_;
  std::function<void()> cancelDownload_;
};

}  // namespace Tessarin::Assets
