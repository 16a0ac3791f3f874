/*
 * Runs one download into the cache and turns the transfer's outcome into a recorded file or a
 * clean failure for all waiting listeners. StartDownload subscribes to the transfer; its success
 * leads to OnSucceeded, which places the data file and then writes the side file, and its failure
 * leads to OnFailed. Each ending sets the final state before Notify runs, so listeners see a
 * finished request. Clearing the subscriptions comes first in every ending, so that no later event
 * of the transfer ends the request twice.
 */
#include "framework/assets/asset_file_download_request.h"

#include <filesystem>
#include <system_error>

#include "engine/core/exception_boundary.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_metadata.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"
#include "framework/utility/step_points.h"
#include "framework/utility/target_directory.h"
#include "framework/utility/web/file_download_request.h"

namespace Tessarin::Assets {

namespace fs = std::filesystem;

namespace {

// Puts the downloaded data file under its final name and drops data files of the base path
// with other extensions.
void PlaceDataFile(const std::string& base, const std::string& extension) {
  std::error_code error;
  // Without an extension the download already lies under its final name and no rename is needed.
  if (!extension.empty()) {
    fs::rename(AssetCache::AbsolutePath(base), AssetCache::AbsolutePath(base + extension), error);
    if (error) throw IOException("Cannot move the downloaded file " + base + " to " + base + extension, error);
  }
  // For ".png" these are the bare base path and the four other known extensions; for no extension,
  // all five known ones. The new file itself must never be in this list.
  std::vector<std::string> others;
  if (!extension.empty()) others.push_back(base);
  for (const std::string_view known : AssetMetadata::KnownExtensions) {
    if (known != extension) others.push_back(base + std::string(known));
  }
  for (const std::string& other : others) {
    fs::remove(AssetCache::AbsolutePath(other), error);
    // Unlike AssetCache::Delete, a file that cannot be removed is fatal here: OnSucceeded then
    // drops the base path and fails the request.
    if (error) throw IOException("Cannot remove the older file " + other, error);
  }
  // The rename reaches the disk before the side file that vouches for it.
  Utility::FileUtility::FlushToDisk(AssetCache::AbsolutePath(base + extension));
}

}  // namespace

// The transfer is built from the members because the parameters have been moved from, so url_ and
// relativeSavePath_ must stay declared before fileDownloadRequest_.
AssetFileDownloadRequest::AssetFileDownloadRequest(std::string url, std::string relativeSavePath, std::uint32_t version,
                                                   int timeoutMilliseconds)
    : url_(std::move(url)),
      relativeSavePath_(std::move(relativeSavePath)),
      version_(version),
      fileDownloadRequest_(std::make_shared<Web::FileDownloadRequest>(
          url_, relativeSavePath_, Utility::TargetDirectory::PersistentDataPath, timeoutMilliseconds)) {
  fileDownloadRequest_->SetOverwriteIfExists(true);
  // The listeners and state flags have no lock and rely on events arriving on the main thread.
  fileDownloadRequest_->SetDispatchEventsInMainThread(true);
}

AssetFileDownloadRequest::~AssetFileDownloadRequest() = default;

std::string AssetFileDownloadRequest::Error() const {
  // An error set by Fail, such as a failed save or a cancel, takes precedence over the transfer's
  // own.
  return error_.empty() ? fileDownloadRequest_->Error() : error_;
}

std::string AssetFileDownloadRequest::DestinationPath() const { return AssetCache::AbsolutePath(relativeSavePath_); }

// Only ever raises the version: 3 followed by 2 stays 3. It must come before OnSucceeded writes
// the side file to be recorded.
void AssetFileDownloadRequest::RequireVersion(std::uint32_t version) {
  if (version > version_) version_ = version;
}

// A refused call only logs: its callbacks are neither stored nor called. To join a running
// download, use AddListener.
void AssetFileDownloadRequest::StartDownload(ProgressCallback progressChangedTo, Callback succeeded, Callback failed) {
  if (isDone_) {
    Log::Error(FinalizedError);
    return;
  }
  if (downloadStarted_) {
    Log::Error(StartedError);
    return;
  }
  downloadStarted_ = true;
  AddListener({std::move(progressChangedTo), std::move(succeeded), std::move(failed)});
  // Progress holds the request weakly, while the outcome handlers below hold it strongly. The
  // request owns the transfer, so that is a cycle, which lasts until subscriptions_ is cleared.
  std::weak_ptr<AssetFileDownloadRequest> weak = weak_from_this();
  subscriptions_.push_back(fileDownloadRequest_->DownloadProgressChangedTo().Subscribe([weak](float progress) {
    const auto self = weak.lock();
    // The download's 1 comes before the file is placed and its side file written: listeners
    // get 1 from Notify, once the request has succeeded.
    if (!self || progress >= 1.0f) return;
    // Iterates over a copy, since a callback may add or remove listeners. One removed during this
    // round can still get this value.
    for (const auto& [id, listener] : std::map(self->listeners_)) {
      if (listener.progressChangedTo) engine::CallGuarded([&] { listener.progressChangedTo(progress); });
    }
  }));
  // The outcome handlers hold the request until the download has ended.
  auto self = shared_from_this();
  subscriptions_.push_back(fileDownloadRequest_->Succeded().Subscribe([self](Web::FileDownloadRequest&) { self->OnSucceeded(); }));
  subscriptions_.push_back(fileDownloadRequest_->Failed().Subscribe([self](Web::FileDownloadRequest&) { self->OnFailed(); }));
  // Comes last, so that no event can be raised before its handler is subscribed.
  fileDownloadRequest_->StartDownload();
}

// Touches only the transfer: the request stays not done until an outcome event arrives. Abandon
// ends it at once.
void AssetFileDownloadRequest::CancelDownload() { fileDownloadRequest_->CancelDownload(); }

AssetFileDownloadRequest::ListenerId AssetFileDownloadRequest::AddListener(Listener listener) {
  const ListenerId id = ++nextListener_;
  if (!isDone_) {
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  // A late listener is not stored. It is called before its id is returned, with progress 1 ahead
  // of success as in Notify, and removing that id later does nothing.
  const auto self = shared_from_this();
  const Callback& outcome = isSuccessful_ ? listener.succeeded : listener.failed;
  if (isSuccessful_ && listener.progressChangedTo) engine::CallGuarded([&] { listener.progressChangedTo(1.0f); });
  if (outcome) engine::CallGuarded([&] { outcome(self); });
  return id;
}

void AssetFileDownloadRequest::RemoveListener(ListenerId id) { listeners_.erase(id); }

// Sets the state without calling listeners, which is left to Notify. It leaves error_ alone, so
// after a failed transfer Error gives the transfer's text.
void AssetFileDownloadRequest::Finalize(bool success, std::optional<std::string> fileLocation) {
  isDone_ = true;
  isSuccessful_ = success;
  statusCode_ = AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(fileDownloadRequest_->StatusCode());
  if (fileLocation) downloadedFileLocation_ = std::move(fileLocation);
}

void AssetFileDownloadRequest::Fail(int statusCode, std::string error) {
  isDone_ = true;
  isSuccessful_ = false;
  statusCode_ = statusCode;
  error_ = std::move(error);
}

void AssetFileDownloadRequest::Abandon() {
  if (isDone_) return;
  // Unsubscribing before the cancel keeps a resulting failure event from reaching OnFailed. It can
  // also drop the handlers' hold on the request, so the caller must own a reference.
  subscriptions_.clear();
  fileDownloadRequest_->CancelDownload();
  Fail(AssetsRequestStatusCode::WebRequestCanceled, CancelledError);
  Notify(false);
}

void AssetFileDownloadRequest::Detach() {
  subscriptions_.clear();
  listeners_.clear();
  if (!isDone_) fileDownloadRequest_->CancelDownload();
}

void AssetFileDownloadRequest::OnSucceeded() {
  subscriptions_.clear();
  const std::string base = relativeSavePath_;
  const std::string contentType = fileDownloadRequest_->ResponseHeaders().Get("Content-Type").value_or("");
  const std::string extension = AssetMetadata::ExtensionForContentType(contentType);
  try {
    // The order matters: a side file written first could vouch for data that is not in place yet.
    PlaceDataFile(base, extension);
    Utility::StepPoints::Reach("AssetFileDownloadRequest.DataPlaced");
    // The values follow the field order of AssetMetadata; the last two are both strings, so
    // swapping them would still compile.
    AssetCache::WriteSideFile(base, {version_, contentType, extension});
    Utility::StepPoints::Reach("AssetFileDownloadRequest.SideFileWritten");
  } catch (const std::exception& error) {
    Log::ErrorFormat(MetaFileError, base, version_);
    // The older data file may already be replaced or removed at this point, so the whole base path
    // goes, including an earlier side file that would no longer match.
    AssetCache::Delete(base, true);
    const auto* io = dynamic_cast<const IOException*>(&error);
    Fail(io && io->IsDiskFull() ? AssetsRequestStatusCode::NoSpaceOnDisk : AssetsRequestStatusCode::ResourceSaveFailed,
         error.what());
    Notify(false);
    return;
  }
  // From here on the path names the data file, so "Temp/x" may become "Temp/x.png" and
  // DestinationPath follows. The steps above need the bare base path.
  relativeSavePath_ = base + extension;
  AssetCache::MarkAccessed(relativeSavePath_);
  Finalize(true, relativeSavePath_);
  Notify(true);
}

void AssetFileDownloadRequest::OnFailed() {
  subscriptions_.clear();
  // The download wrote nothing but its part file, which is gone; an older complete file stays.
  if (!AssetCache::IsComplete(relativeSavePath_)) AssetCache::Delete(relativeSavePath_, true);
  Finalize(false);
  Notify(false);
}

void AssetFileDownloadRequest::Notify(bool success) {
  const auto self = shared_from_this();
  // Taking the map out first means each listener is called once even if a callback changes
  // listeners_. Ids rise, so the map's order is the order of adding. RemoveListener no longer
  // stops a call pending here.
  const std::map<ListenerId, Listener> listeners = std::move(listeners_);
  listeners_.clear();
  for (const auto& [id, listener] : listeners) {
    if (success && listener.progressChangedTo) engine::CallGuarded([&] { listener.progressChangedTo(1.0f); });
    const Callback& outcome = success ? listener.succeeded : listener.failed;
    if (outcome) engine::CallGuarded([&] { outcome(self); });
  }
}

}  // namespace Tessarin::Assets
