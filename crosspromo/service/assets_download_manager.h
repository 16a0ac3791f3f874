#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "crosspromo/service/asset_request.h"
#include "crosspromo/service/stable_priority_queue.h"

namespace Tessarin::Assets {
class IAssetFileDownloadRequest;
}

namespace Tessarin::CrossPromo {

// Brings the files of queued offers (host pages and content) onto the device before an ad is
// handed out. Waiting addresses are downloaded lowest priority value first, at most
// MaximumActiveDownloads at a time, as temporary resources of the framework's asset service,
// always over https (an http address is downloaded from its https form); when a file arrives
// its local path is written into every offer that asked for it.
//
// A failed download is retried after a back-off that doubles from FirstRetryDelaySeconds up to
// MaximumRetryDelaySeconds; until then the request counts as failed (HasFailed), which the
// prefetch walks step over.
//
// Threads: every call may come from any thread; the requests, the waiting queue and the
// download count are guarded by one lock, which is never held while the asset service is
// called. The asset service is called on the main thread only: work that becomes due
// elsewhere is handed to the main thread. An address already in the asset cache completes
// inside the asking call when that call is made on the main thread.
class AssetsDownloadManager : public std::enable_shared_from_this<AssetsDownloadManager> {
 public:
  static constexpr int DefaultMaximumActiveDownloads = 3;
  static constexpr double FirstRetryDelaySeconds = 2.0;
  static constexpr double MaximumRetryDelaySeconds = 120.0;
  // The priority a retried request waits with, that of a fresh ask of the prefetch walks.
  static constexpr float RetryPriority = 2.0f;
  static constexpr const char* ReceivedMessage = "[CP] Received asset {0} {1}";
  static constexpr const char* DownloadFailedError = "[CP] Could not download asset {0} with error {1} status code {2}";
  static constexpr const char* NoAssetsServiceError = "no asset service";

  // Asks for `url` on behalf of `offer`. A known address records the offer: a downloaded one
  // writes its path into the offer at once (as content or host page by this call's
  // `isContent`), a waiting one moves ahead (its priority becomes the smaller of half its own
  // and half this call's), a running or failed one changes nothing else. A new address waits
  // with `priority`. Then the next waiting requests start while slots are free.
  void QueueAssetDownload(const std::string& url, bool isContent, const std::shared_ptr<AdData>& offer, int priority);
  // Whether a request for `url` waits for a download slot (running, finished and failed ones
  // do not).
  bool IsQueued(const std::string& url) const;
  // Whether the last download of `url` failed and its retry has not started yet.
  bool HasFailed(const std::string& url) const;
  // Empties the waiting queue and drops pending retries; running downloads go on and still
  // complete.
  void StopAllDownloads();

  // How many downloads may run at once; setting it starts waiting requests the new limit allows.
  int MaximumActiveDownloads() const;
  void SetMaximumActiveDownloads(int maximum);
  // Downloads started and not finished.
  int ActiveDownloads() const;
  // The priority `url` waits with; nothing when it does not wait.
  std::optional<float> WaitingPriority(const std::string& url) const;

 private:
  using RequestPtr = std::shared_ptr<AssetRequest>;
  using FileRequestPtr = std::shared_ptr<Assets::IAssetFileDownloadRequest>;

  void ProcessNextWaitingRequests();
  RequestPtr TakeNextWaitingRequest();
  void StartDownload(const RequestPtr& request);
  void OnDownloaded(const RequestPtr& request, const std::string& localPath);
  void OnDownloadFailed(const RequestPtr& request, const std::string& error, int statusCode);
  void Retry(const RequestPtr& request);
  const AssetRequest* Find(const std::string& url) const;  // under requestLock_

  mutable std::mutex requestLock_;
  std::unordered_map<std::string, RequestPtr> requests_;  // every address asked for; never removed
  StablePriorityQueue<RequestPtr> queue_;                 // the waiting requests
  int activeDownloads_ = 0;
  int maximumActiveDownloads_ = DefaultMaximumActiveDownloads;
  bool processing_ = false;  // main thread only: a start loop runs (an inline completion joins it)
};

}  // namespace Tessarin::CrossPromo
