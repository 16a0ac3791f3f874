/*
 * Takes each requested address from waiting through downloading to downloaded or failed, with one
 * shared AssetRequest per address however many offers want it. New asks, finished downloads, due
 * retries and a changed limit all lead to ProcessNextWaitingRequests, which fills the free slots
 * on the main thread. Each caller leaves its locked block first, because TakeNextWaitingRequest
 * takes the same non-recursive lock again.
 */
#include "crosspromo/service/assets_download_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/https_address.h"
#include "framework/assets/i_asset_file_download_request.h"
#include "framework/assets/i_assets_service.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"

namespace Tessarin::CrossPromo {

namespace {

constexpr std::uint32_t kResourceVersion = 1;

// Called with requestLock_ held, so the offer's setters must not call back into the manager.
void WritePath(AdData& offer, bool isContent, const std::string& path) {
  if (isContent) {
    offer.SetLocalContentAssetUrl(path);
  } else {
    offer.SetLocalHostAssetUrl(path);
  }
}

}  // namespace

void AssetsDownloadManager::QueueAssetDownload(const std::string& url, bool isContent,
                                               const std::shared_ptr<AdData>& offer, int priority) {
  {
    std::lock_guard lock(requestLock_);
    auto found = requests_.find(url);
    if (found != requests_.end()) {
      AssetRequest& request = *found->second;
      // Recorded in every state: an offer that joins while the download waits, runs or has failed
      // gets its path from OnDownloaded later.
      request.elements.push_back(offer);
      switch (request.state) {
        case AssetRequest::State::Downloaded:
          if (offer) WritePath(*offer, isContent, request.localUrl);
          break;
        case AssetRequest::State::Waiting:
          if (auto current = queue_.GetPriority(found->second)) {
            // Each repeated ask moves the address further ahead. Waiting at 2 and asked again with
            // 2, it goes to min(1, 1) = 1; a third ask with 2 gives min(0.5, 1) = 0.5.
            queue_.UpdatePriority(found->second, std::min(*current * 0.5f, static_cast<float>(priority) * 0.5f));
          }
          break;
        // Reached after StopAllDownloads. The failure count is kept, so the back-off goes on from
        // where it was.
        case AssetRequest::State::Idle:
          request.state = AssetRequest::State::Waiting;
          queue_.Enqueue(found->second, static_cast<float>(priority));
          break;
        case AssetRequest::State::Downloading:
        case AssetRequest::State::Failed:
          break;
      }
    } else {
      auto request = std::make_shared<AssetRequest>();
      request->remoteUrl = url;
      request->isContent = isContent;
      request->state = AssetRequest::State::Waiting;
      request->elements.push_back(offer);
      requests_.emplace(url, request);
      queue_.Enqueue(request, static_cast<float>(priority));
    }
  }
  ProcessNextWaitingRequests();
}

const AssetRequest* AssetsDownloadManager::Find(const std::string& url) const {
  auto found = requests_.find(url);
  return found == requests_.end() ? nullptr : found->second.get();
}

bool AssetsDownloadManager::IsQueued(const std::string& url) const {
  std::lock_guard lock(requestLock_);
  const AssetRequest* request = Find(url);
  return request && request->state == AssetRequest::State::Waiting;
}

bool AssetsDownloadManager::HasFailed(const std::string& url) const {
  std::lock_guard lock(requestLock_);
  const AssetRequest* request = Find(url);
  return request && request->state == AssetRequest::State::Failed;
}

std::optional<float> AssetsDownloadManager::WaitingPriority(const std::string& url) const {
  std::lock_guard lock(requestLock_);
  auto found = requests_.find(url);
  return found == requests_.end() ? std::nullopt : queue_.GetPriority(found->second);
}

// Running downloads keep their state and their slot, which their own completion gives back;
// resetting activeDownloads_ here would make that completion count down twice.
void AssetsDownloadManager::StopAllDownloads() {
  std::lock_guard lock(requestLock_);
  queue_.Clear();
  for (auto& [url, request] : requests_) {
    if (request->state == AssetRequest::State::Waiting || request->state == AssetRequest::State::Failed) {
      request->retry.Cancel();
      request->state = AssetRequest::State::Idle;
    }
  }
}

int AssetsDownloadManager::MaximumActiveDownloads() const {
  std::lock_guard lock(requestLock_);
  return maximumActiveDownloads_;
}

void AssetsDownloadManager::SetMaximumActiveDownloads(int maximum) {
  {
    std::lock_guard lock(requestLock_);
    maximumActiveDownloads_ = maximum;
  }
  ProcessNextWaitingRequests();
}

int AssetsDownloadManager::ActiveDownloads() const {
  std::lock_guard lock(requestLock_);
  return activeDownloads_;
}

AssetsDownloadManager::RequestPtr AssetsDownloadManager::TakeNextWaitingRequest() {
  std::lock_guard lock(requestLock_);
  // Tested and counted under one lock, so concurrent calls cannot exceed the limit. If the limit
  // drops from 3 to 1 while three run, nothing new starts until all three have ended.
  if (activeDownloads_ >= maximumActiveDownloads_) return nullptr;
  std::optional<RequestPtr> next = queue_.Dequeue();
  if (!next) return nullptr;
  ++activeDownloads_;
  (*next)->state = AssetRequest::State::Downloading;
  return *next;
}

void AssetsDownloadManager::ProcessNextWaitingRequests() {
  if (!Utility::ThreadUtility::IsMainThread()) {
    Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->ProcessNextWaitingRequests();
    });
    return;
  }
  // A cached file completes inside the asset service's call, whose handler asks for the next
  // request again: that ask is served by this loop instead of a deeper call.
  if (processing_) return;
  // Needs no lock, since only the main thread gets past the check above.
  processing_ = true;
  while (RequestPtr next = TakeNextWaitingRequest()) {
    try {
      StartDownload(next);
    } catch (const std::exception& error) {
      // Gives back the slot taken for this request. An exception leaving the loop would keep
      // processing_ set, and no later download would start. The loop does not spin on a failing
      // request, which rejoins the queue only after its retry delay.
      OnDownloadFailed(next, error.what(), 0);
    }
  }
  processing_ = false;
}

// Must be entered without requestLock_: a cached file calls the success handler before the service
// call returns, and OnDownloaded takes that lock. The request already counts as active here, so
// even a missing service is reported through OnDownloadFailed, which frees the slot.
void AssetsDownloadManager::StartDownload(const RequestPtr& request) {
  const std::shared_ptr<Assets::IAssetsService> assets = Core::Assets();
  if (!assets) {
    OnDownloadFailed(request, NoAssetsServiceError, 0);
    return;
  }
  // The handlers keep the request alive but not the manager; a download that ends after the
  // manager is gone changes nothing.
  std::weak_ptr<AssetsDownloadManager> weak = weak_from_this();
  // The request keeps the offer's address; only the download is made over TLS.
  assets->DownloadTemporaryResource(
      WithHttps(request->remoteUrl), kResourceVersion, {},
      [weak, request](const FileRequestPtr& file) {
        if (auto self = weak.lock()) self->OnDownloaded(request, file ? file->DestinationPath() : std::string());
      },
      [weak, request](const FileRequestPtr& file) {
        if (auto self = weak.lock()) {
          self->OnDownloadFailed(request, file ? file->Error() : std::string(), file ? file->StatusCode() : 0);
        }
      });
}

void AssetsDownloadManager::OnDownloaded(const RequestPtr& request, const std::string& localPath) {
  Log::InfoFormat(ReceivedMessage, request->remoteUrl, localPath);
  {
    // State, path and the walk over the offers share one locked section, so an ask from another
    // thread is either already in the list or finds Downloaded and writes the path itself.
    std::lock_guard lock(requestLock_);
    request->localUrl = localPath;
    request->state = AssetRequest::State::Downloaded;
    for (const std::weak_ptr<AdData>& element : request->elements) {
      if (auto offer = element.lock()) WritePath(*offer, request->isContent, localPath);
    }
    --activeDownloads_;
  }
  ProcessNextWaitingRequests();
}

void AssetsDownloadManager::OnDownloadFailed(const RequestPtr& request, const std::string& error, int statusCode) {
  Log::ErrorFormat(DownloadFailedError, request->remoteUrl, error, statusCode);
  {
    std::lock_guard lock(requestLock_);
    --activeDownloads_;
    request->state = AssetRequest::State::Failed;
    ++request->failures;
    // The count is raised first, so failure 1 waits 2 * 2^0 = 2 s, failure 2 waits 4 s, failure 6
    // waits 64 s, and failure 7 would wait 128 s but is held to 120. Limiting the exponent to 16
    // keeps the power small however often it fails.
    const double delay =
        std::min(MaximumRetryDelaySeconds, FirstRetryDelaySeconds * std::pow(2.0, std::min(request->failures - 1, 16)));
    // Started under the lock, so the handle is stored before StopAllDownloads can look for it, and
    // a Retry on another thread waits until this block is done.
    request->retry = Utility::RealtimeTimer::Start(delay, [weak = weak_from_this(), request] {
      if (auto self = weak.lock()) self->Retry(request);
    });
  }
  ProcessNextWaitingRequests();
}

void AssetsDownloadManager::Retry(const RequestPtr& request) {
  {
    std::lock_guard lock(requestLock_);
    // A retry that fires after StopAllDownloads finds Idle, or Waiting if the address was asked
    // for again, and must not queue the request a second time.
    if (request->state != AssetRequest::State::Failed) return;
    request->state = AssetRequest::State::Waiting;
    // Any lead gained from repeated asks before the failure is lost; the request waits with the
    // fixed retry priority.
    queue_.Enqueue(request, RetryPriority);
  }
  ProcessNextWaitingRequests();
}

}  // namespace Tessarin::CrossPromo
