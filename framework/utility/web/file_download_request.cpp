#include "framework/utility/web/file_download_request.h"

#include <algorithm>

#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"
#include "framework/utility/step_points.h"
#include "framework/utility/thread_utility.h"
#include "framework/utility/web/file_downloader_status_code.h"

namespace Tessarin::Web {

namespace fs = std::filesystem;

namespace {

// Read once when a request is constructed, so a change affects later requests and not existing
// ones.
std::atomic<bool> dispatchByDefault{false};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX becomes its byte; a '%' not followed by two hexadecimal digits stays as it is.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two more characters: in "a%2" the '%' is copied as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        // Together with the loop's own step this passes the whole escape, so decoding happens
        // once: "%2541" gives "%41", not "A".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Called while members are initialised, so a URL without a file name makes the constructor throw.
fs::path NamedDestination(const std::string& url) {
  const auto name = FileDownloadRequest::FileNameFromUrl(url);
  if (!name) throw ArgumentException("The URL '" + url + "' names no file to download to.", "url");
  return Utility::FileUtility::GetGlobalPathToFile(*name, Utility::TargetDirectory::PersistentDataPath);
}

}  // namespace

bool FileDownloadRequest::DispatchEventsToMainThreadByDefault() { return dispatchByDefault; }
void FileDownloadRequest::SetDispatchEventsToMainThreadByDefault(bool dispatch) { dispatchByDefault = dispatch; }

// destinationPath_ is computed from fileUrl_, so fileUrl_ must be declared before it in the class:
// members are initialised in declaration order.
FileDownloadRequest::FileDownloadRequest(std::string url, int timeoutMilliseconds)
    : fileUrl_(std::move(url)),
      destinationPath_(NamedDestination(fileUrl_)),
      timeout_(timeoutMilliseconds),
      dispatchEventsInMainThread_(dispatchByDefault.load()),
      client_(timeoutMilliseconds) {}

// The path comes from the caller here, so the URL need not name a file.
FileDownloadRequest::FileDownloadRequest(std::string url, const std::string& path, Utility::TargetDirectory target,
                                         int timeoutMilliseconds)
    : fileUrl_(std::move(url)),
      destinationPath_(Utility::FileUtility::GetGlobalPathToFile(path, target)),
      timeout_(timeoutMilliseconds),
      dispatchEventsInMainThread_(dispatchByDefault.load()),
      client_(timeoutMilliseconds) {}

FileDownloadRequest::~FileDownloadRequest() = default;

std::optional<std::string> FileDownloadRequest::FileNameFromUrl(const std::string& url) {
  std::string_view rest = url;
  if (const auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest.remove_prefix(scheme + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    if (authorityEnd == std::string_view::npos || rest[authorityEnd] != '/') return std::nullopt;
    rest.remove_prefix(authorityEnd);
  }
  // Cut before the last slash is looked for, because a query can contain slashes too.
  rest = rest.substr(0, rest.find_first_of("?#"));
  const auto lastSlash = rest.rfind('/');
  const std::string name = PercentDecoded(lastSlash == std::string_view::npos ? rest : rest.substr(lastSlash + 1));
  // Checked after decoding, since "a%2Fb" contains a separator only then. The explicit length 3
  // keeps the null character in the set; a plain literal would end before it.
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

std::string FileDownloadRequest::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

platform::HttpHeaders FileDownloadRequest::ResponseHeaders() const {
  std::lock_guard lock(mutex_);
  return responseHeaders_;
}

// += extends the file name itself, where /= would add a folder level. The partial file thus lies
// in the destination's folder, and the final rename needs no move between file systems.
fs::path FileDownloadRequest::partialPath() const {
  fs::path partial = destinationPath_;
  partial += PartialFileSuffix;
  return partial;
}

void FileDownloadRequest::StartDownload() {
  // shared_from_this() below needs an owning shared_ptr. Tested before started_ is set, so that a
  // refused call does not use up the single start.
  if (weak_from_this().expired()) {
    throw InvalidOperationException("A FileDownloadRequest is started through the shared_ptr that owns it.");
  }
  // exchange returns the former value, so of two simultaneous calls one goes on. A failure further
  // down leaves the flag set; another attempt needs a new request.
  if (started_.exchange(true)) {
    Log::WarningFormat("The download of '{0}' has been started already.", fileUrl_);
    return;
  }
  std::error_code error;
  if (fs::exists(destinationPath_, error) && !overwriteIfExists_) {
    // Reported through the events, not by an exception. Without main-thread dispatch the handlers
    // run before StartDownload returns, so they have to be attached beforehand.
    FailRequest("Destination target file (" + destinationPath_.string() +
                    ") exists. Set OverwriteIfExists to true, if you want to enable file overwrites.",
                FileDownloaderStatusCode::FileAlreadyExist);
    return;
  }
  if (const fs::path folder = destinationPath_.parent_path(); !folder.empty()) {
    fs::create_directories(folder, error);
    // create_directories also returns false when the folder already exists, so the error code is
    // tested and not the result.
    if (error) {
      const auto [message, code] = FileErrorOutcome(error, error.message());
      FailRequest(message, code);
      return;
    }
  }
  auto self = shared_from_this();
  client_.DownloadFileAsync(
      fileUrl_, partialPath(), [self](platform::HttpResponse response) { self->OnCompleted(std::move(response)); },
      [self](std::uint64_t received, std::optional<std::uint64_t> total) { self->OnProgress(received, total); });
}

// Ends no state itself: a cancelled request comes back through OnCompleted and raises the failure
// events. Before StartDownload there is nothing to cancel, and a later start still runs.
void FileDownloadRequest::CancelDownload() { client_.CancelAsync(); }

void FileDownloadRequest::OnCompleted(platform::HttpResponse response) {
  std::error_code ignored;
  const fs::path partial = partialPath();
  if (response.outcome == platform::HttpOutcome::Completed && response.succeeded()) {
    if (!TakeOutcome()) {
      fs::remove(partial, ignored);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      responseHeaders_ = std::move(response.headers);
    }
    // The data reaches the disk before the rename makes it the destination: a power cut never
    // leaves a destination (and the side file that may follow) over an empty file.
    std::error_code error;
    try {
      Utility::FileUtility::FlushToDisk(partial.string());
    } catch (const IOException& flushError) {
      error = flushError.code() ? flushError.code() : std::make_error_code(std::errc::io_error);
    }
    if (!error) {
      Utility::StepPoints::Reach("FileDownloadRequest.DataFlushed");
      fs::rename(partial, destinationPath_, error);
    }
    if (error) {
      fs::remove(partial, ignored);
      const auto [message, code] = FileErrorOutcome(error, error.message());
      EndAsFailed(message, code);
      return;
    }
    Utility::StepPoints::Reach("FileDownloadRequest.DataRenamed");
    Succeed();
    return;
  }
  fs::remove(partial, ignored);
  switch (response.outcome) {
    case platform::HttpOutcome::Completed:
      FailRequest("The server answered with HTTP status " + std::to_string(response.status) + ".",
                  FileDownloaderStatusCode::AnalyzeHttpStatusCode(response.status));
      return;
    case platform::HttpOutcome::TimedOut:
      FailRequest(std::string(FileDownloaderStatusCode::Message(FileDownloaderStatusCode::Timeout)),
                  FileDownloaderStatusCode::Timeout);
      return;
    case platform::HttpOutcome::Cancelled:
      FailRequest("Request has been cancelled.", FileDownloaderStatusCode::WebRequestCanceled);
      return;
    case platform::HttpOutcome::FileError: {
      const auto [message, code] = FileErrorOutcome(response.fileError, response.error);
      FailRequest(message, code);
      return;
    }
    default: {
      // A transfer cut after its status line (a close before the announced length, a reset, a
      // broken chunked body) keeps that status; a 2xx status must not read as a success.
      const int code = FileDownloaderStatusCode::AnalyzeHttpStatusCode(response.status);
      FailRequest(response.error, code == FileDownloaderStatusCode::Success ? FileDownloaderStatusCode::UnknownError : code);
      return;
    }
  }
}

void FileDownloadRequest::OnProgress(std::uint64_t received, std::optional<std::uint64_t> total) {
  if (outcomeTaken_) return;
  // Without a known total (no Content-Length) every report is still raised, at 0. All bytes
  // received is not yet a success (the file may still fail to be placed): 1 is raised by the
  // success alone.
  const float fraction =
      !total || *total == 0
          ? 0.0f
          : static_cast<float>(static_cast<double>(received) / static_cast<double>(*total));
  if (fraction >= 1.0f) return;
  progress_ = fraction;
  Raise([fraction](FileDownloadRequest& request) {
    request.progressChangedTo_.Invoke(fraction);
    request.progressChanged_.Invoke(request);
  });
}

// Shared by folder creation, writing and the rename, so a full disk gives the same message and
// code whichever step meets it. Other file errors give FileSaveFailed with the system's text.
std::pair<std::string, int> FileDownloadRequest::FileErrorOutcome(const std::error_code& error,
                                                                   const std::string& what) {
  if (IsDiskFullError(error)) {
    Log::Error("Can't start download, because disk is full");
    return {"There is no space on the disk to download the file", FileDownloaderStatusCode::NoSpaceOnDisk};
  }
  return {"Unhandled IO exception during file download.\n" + what + " ", FileDownloaderStatusCode::FileSaveFailed};
}

// True for the first caller and false afterwards, even when two threads call at once.
bool FileDownloadRequest::TakeOutcome() { return !outcomeTaken_.exchange(true); }

void FileDownloadRequest::FailRequest(const std::string& errorMessage, int statusCode) {
  if (TakeOutcome()) EndAsFailed(errorMessage, statusCode);
}

// The caller must have taken the outcome, or the final events could be raised twice.
void FileDownloadRequest::EndAsFailed(const std::string& errorMessage, int statusCode) {
  {
    // Released before Raise, because a handler that calls Error() on this thread would lock the
    // same mutex again.
    std::lock_guard lock(mutex_);
    error_ = errorMessage;
  }
  statusCode_ = statusCode;
  // Set after the error and status and before Raise, so that handlers see a finished request.
  completed_ = true;
  Raise([](FileDownloadRequest& request) {
    request.failed_.Invoke(request);
    request.executed_.Invoke(request);
  });
}

void FileDownloadRequest::Succeed() {
  progress_ = 1.0f;
  statusCode_ = FileDownloaderStatusCode::Success;
  completed_ = true;
  Raise([](FileDownloadRequest& request) {
    request.progressChangedTo_.Invoke(1.0f);
    request.progressChanged_.Invoke(request);
    request.succeeded_.Invoke(request);
    request.executed_.Invoke(request);
  });
}

void FileDownloadRequest::Raise(std::function<void(FileDownloadRequest&)> raise) {
  // Handlers then run on the thread that brought the news, for responses and progress the client's
  // worker thread.
  if (!dispatchEventsInMainThread_) {
    raise(*this);
    return;
  }
  // The queued callback shares ownership, so the request outlives the wait for the next drain. On
  // the main thread it runs at once.
  Utility::ThreadUtility::ExecuteOnMainThread([self = shared_from_this(), raise = std::move(raise)] { raise(*self); });
}

}  // namespace Tessarin::Web
