#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "framework/utility/target_directory.h"
#include "framework/utility/web/core_web_client.h"

namespace Tessarin::Web {

// Downloads one URL to one file on the HTTP client's worker thread, with progress, an
// inactivity time-out and a status code (FileDownloaderStatusCode) for the outcome.
//
// The bytes go to "<destination>.part", which becomes the destination only when the whole
// 2xx body has arrived; any failure removes it, so the destination is never a partial file
// or an error page. Every download ends with exactly one outcome: Succeded or Failed, each
// followed by Executed; the first of completion, failure, time-out and cancel wins. The time-out
// counts only silence: it is reset by every byte received, however long the whole transfer
// takes. With DispatchEventsInMainThread, events are raised through the main-thread queue,
// otherwise on the thread that produced them.
//
// A request is owned by a shared_ptr (make it with std::make_shared); it keeps itself alive
// while its transfer runs.
class FileDownloadRequest : public std::enable_shared_from_this<FileDownloadRequest> {
 public:
  static constexpr int DefaultTimeoutMilliseconds = 60000;
  static constexpr const char* PartialFileSuffix = ".part";

  // The default of DispatchEventsInMainThread for requests made afterwards.
  static bool DispatchEventsToMainThreadByDefault();
  static void SetDispatchEventsToMainThreadByDefault(bool dispatch);

  // The destination is the URL's file name (its last path segment, percent-decoded) in the
  // persistent data folder. A URL without a usable file name ("", ".", "..", or one holding a
  // path separator) is an ArgumentException.
  explicit FileDownloadRequest(std::string url, int timeoutMilliseconds = DefaultTimeoutMilliseconds);
  // `path` is relative to `target` (absolute with Global), as FileUtility resolves it.
  FileDownloadRequest(std::string url, const std::string& path,
                      Utility::TargetDirectory target = Utility::TargetDirectory::PersistentDataPath,
                      int timeoutMilliseconds = DefaultTimeoutMilliseconds);
  ~FileDownloadRequest();
  FileDownloadRequest(const FileDownloadRequest&) = delete;
  FileDownloadRequest& operator=(const FileDownloadRequest&) = delete;

  // The file name a URL gives, or nothing when it has none that can be used.
  static std::optional<std::string> FileNameFromUrl(const std::string& url);

  // The progress (0 to 1, with the request or alone) and the outcome: Succeded or Failed once,
  // then Executed; on the thread DispatchEventsInMainThread says.
  engine::Event<float>& DownloadProgressChangedTo() { return progressChangedTo_; }
  engine::Event<FileDownloadRequest&>& DownloadProgressChanged() { return progressChanged_; }
  engine::Event<FileDownloadRequest&>& Succeded() { return succeeded_; }
  engine::Event<FileDownloadRequest&>& Failed() { return failed_; }
  engine::Event<FileDownloadRequest&>& Executed() { return executed_; }

  // The URL, the absolute destination and the inactivity time-out in milliseconds.
  const std::string& fileUrl() const { return fileUrl_; }
  const std::filesystem::path& destinationPath() const { return destinationPath_; }
  int timeout() const { return timeout_; }

  // From 0 to 1: 0 while the size is unknown, and 1 only once the download has succeeded.
  float DownloadProgress() const { return progress_; }
  // Whether an existing destination is replaced (off: the start fails with FileAlreadyExist; read
  // at the start), and where events are raised (read at each event).
  bool OverwriteIfExists() const { return overwriteIfExists_; }
  void SetOverwriteIfExists(bool overwrite) { overwriteIfExists_ = overwrite; }
  bool DispatchEventsInMainThread() const { return dispatchEventsInMainThread_; }
  void SetDispatchEventsInMainThread(bool dispatch) { dispatchEventsInMainThread_ = dispatch; }
  // Whether the download has ended, either way.
  bool Completed() const { return completed_; }
  // Empty while nothing failed; the status code is a FileDownloaderStatusCode value.
  std::string Error() const;
  int StatusCode() const { return statusCode_; }
  // The header fields of the response that completed the download; empty before one did.
  platform::HttpHeaders ResponseHeaders() const;

  // Starts the transfer. A destination that exists while OverwriteIfExists is off fails at
  // once with FileAlreadyExist, without any connection. A request starts once (a second call
  // logs a warning); one not owned by a shared_ptr throws InvalidOperationException.
  void StartDownload();
  // Cancels a running transfer; it then fails with WebRequestCanceled.
  void CancelDownload();
  // Ends the download as failed (unless it has ended already).
  void FailRequest(const std::string& errorMessage, int statusCode);

 private:
  std::filesystem::path partialPath() const;
  void OnCompleted(platform::HttpResponse response);
  void OnProgress(std::uint64_t received, std::optional<std::uint64_t> total);
  // The message and code of a file error (a full disk is logged).
  static std::pair<std::string, int> FileErrorOutcome(const std::error_code& error, const std::string& what);
  // Ends the download as failed once the outcome was taken.
  void EndAsFailed(const std::string& errorMessage, int statusCode);
  void Succeed();
  // Takes the one outcome; false when the download has ended already.
  bool TakeOutcome();
  void Raise(std::function<void(FileDownloadRequest&)> raise);

  const std::string fileUrl_;
  const std::filesystem::path destinationPath_;
  const int timeout_;
  std::atomic<float> progress_{0};
  std::atomic<bool> overwriteIfExists_{false};
  std::atomic<bool> dispatchEventsInMainThread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> outcomeTaken_{false};
  std::atomic<bool> completed_{false};
  std::atomic<int> statusCode_{0};
  mutable std::mutex mutex_;
  std::string error_;                        // guarded by mutex_
  platform::HttpHeaders responseHeaders_;    // guarded by mutex_

  engine::Event<float> progressChangedTo_;
  engine::Event<FileDownloadRequest&> progressChanged_;
  engine::Event<FileDownloadRequest&> succeeded_;
  engine::Event<FileDownloadRequest&> failed_;
  engine::Event<FileDownloadRequest&> executed_;

  // Last, so that it is destroyed first: it delivers an outstanding outcome while the
  // members above still exist.
  CoreWebClient client_;
};

}  // namespace Tessarin::Web
