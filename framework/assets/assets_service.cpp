/*
 * Serves configured resources by name and temporary ones by URL, from the nearest source that is
 * new enough: the copy shipped with the app (configured resources only), the cached file, or a
 * download. Names are resolved against the configuration node, which exists only between
 * InitializeService and DeinitializeService. Downloads in progress sit in one map, keyed by the
 * cache path they save to. Run adds an entry before it starts the download, and the download's own
 * first listener removes it. A configured variant has one request per download, while temporary
 * downloads are shared and counted.
 */
#include "framework/assets/assets_service.h"

#include <algorithm>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/resources/asset_bundle.h"
#include "framework/assets/asset_cache.h"
#include "framework/assets/asset_file_download_request.h"
#include "framework/assets/assets_config_node.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/assets_resources_loader.h"
#include "framework/assets/bundle_request.h"
#include "framework/assets/texture_request.h"
#include "framework/core/config.h"
#include "framework/core/config_tools.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/file_utility.h"

namespace Tessarin::Assets {

using Utility::TargetDirectory;

struct AssetsService::RunningDownload {
  std::shared_ptr<AssetFileDownloadRequest> download;
  // JoinTemporaryDownload compares it, so that a download is shared only between callers of the
  // same URL.
  std::string url;
  // The configured variant's running request; null for a temporary download.
  std::shared_ptr<AssetRequest> variantRequest;
  // The requests waiting for a temporary download, and how many waiters hold it: it is
  // cancelled when the last one that can let go does.
  std::vector<std::weak_ptr<AssetRequest>> requests;
  // Run starts it at 1 for the first waiter and each joiner adds one. Only the cancel function
  // made in LoadTemporary takes one back, so a waiter from DownloadTemporaryResource keeps its
  // share. With one of each the count is 2; cancelling the load leaves 1 and the download runs on.
  int holders = 0;
};

// Held through a shared pointer by the service, so that callbacks which may outlive the service
// can keep a weak one and test it.
struct AssetsService::Downloads {
  // By the base path each saves to.
  std::map<std::string, RunningDownload> byPath;

  // The first listener of every download: the path is free again before anyone else hears
  // the outcome, so a request made from a callback starts afresh.
  static IAssetFileDownloadRequest::Callback Forgetter(const std::shared_ptr<Downloads>& downloads, std::string path) {
    // A strong pointer here would let the map and the downloads in it keep each other alive.
    std::weak_ptr<Downloads> weak = downloads;
    return [weak, path = std::move(path)](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
      const auto self = weak.lock();
      if (!self) return;
      const auto found = self->byPath.find(path);
      // The path alone is not enough: after CancelAllDownloads has emptied the map, a newer
      // download may be registered under the same path, and the old one's late report must not
      // remove it.
      if (found != self->byPath.end() && found->second.download.get() == file.get()) self->byPath.erase(found);
    };
  }
};

namespace {

// The label starts with a blank so that it can follow a resource name directly: identifier hd
// gives ' variant "hd"', and an empty identifier gives nothing.
std::string QuotedVariantLabel(const AssetsResourceVariant& variant) {
  return variant.identifier.empty() ? std::string() : " variant \"" + variant.identifier + "\"";
}

// An empty std::function throws when it is called, and the short DownloadResource overloads pass
// empty ones.
void Call(const IAssetsService::ProgressCallback& progress, float value) {
  if (progress) progress(value);
}

void Call(const IAssetsService::FileRequestCallback& callback, const std::shared_ptr<IAssetFileDownloadRequest>& file) {
  if (callback) callback(file);
}

// A texture or bundle request with its listeners.
template <class Request, class Callback, class... Args>
std::shared_ptr<Request> NewRequest(Callback ended, Callback progressUpdated, Args&&... args) {
  auto request = std::make_shared<Request>(std::forward<Args>(args)...);
  // Listeners are attached before any loading begins: a texture from a file or a bundle already in
  // memory ends its request before the caller gets the pointer back.
  if (ended) request->Finished() += std::move(ended);
  if (progressUpdated) request->ProgressUpdated() += std::move(progressUpdated);
  return request;
}

// Ends only the newcomer's request; the download that is already running is not touched.
void FailAlreadyDownloading(AssetRequest& request) {
  request.SetError(AssetsService::AlreadyDownloadingError);
  request.SetStatusCode(AssetsRequestStatusCode::AlreadyDownloading);
  request.Finish(false);
}

}  // namespace

// The map exists from construction on, so the methods that look into it need no null test.
AssetsService::AssetsService() : downloads_(std::make_shared<Downloads>()) {}

AssetsService::~AssetsService() {
  // Reaches only the downloads still in the map; CancelAllDownloads takes its entries out, so a
  // regular shutdown leaves little or nothing here.
  for (auto& [path, entry] : downloads_->byPath) entry.download->Detach();
}

// ---- life cycle -----------------------------------------------------------------------------

void AssetsService::InitializeService() {
  // Must come before CleanCache, which reads the configured resources and the retention from the
  // node.
  node_ = Config::ConfigTools::LoadConfig()->GetConfigNode<AssetsConfigNode>(AssetsConfigNode::NodeKey);
  // Default variants added before this call are lost; they have to be added after initialization.
  defaultVariants_.clear();
  CleanCache();
}

void AssetsService::DeinitializeService() {
  defaultVariants_.clear();
  CancelAllDownloads();
  AssetsResourcesLoader::InterruptBundleLoads();
  // The node goes last: ending requests can run callbacks that call back into the service, and
  // RequireNode throws once the node is gone.
  node_.reset();
}

void AssetsService::CancelAllDownloads() {
  // The entries are moved out before anything is cancelled. Callbacks run by the cancellations may
  // erase from the map or add to it, which would upset a loop over the live one.
  std::map<std::string, RunningDownload> running = std::move(downloads_->byPath);
  // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
  downloads_->byPath.clear();
  for (auto& [path, entry] : running) {
    // A request in another state has ended or has gone on to loading, and there is no download
    // left to cancel for it.
    if (entry.variantRequest && entry.variantRequest->State() == AssetRequestState::Downloading) {
      entry.variantRequest->CancelDownload();
    }
    for (const auto& weak : entry.requests) {
      const auto request = weak.lock();
      // The cancel function made in LoadTemporary finds no entry in the emptied map and returns
      // without counting, so the download itself is ended only by Abandon below.
      if (request && request->State() == AssetRequestState::Downloading) request->CancelDownload();
    }
    // Needed for each entry, since a temporary download may have only callbacks waiting and no
    // request through which it could be cancelled.
    entry.download->Abandon();
  }
}

void AssetsService::CleanCache() {
  // One try block covers all the steps, so a failure skips the steps after it. Initialization
  // still succeeds, and what was not cleaned waits for the next InitializeService.
  try {
    // What a kill left: part files of downloads, side files not yet renamed into place, and
    // data files that no side file vouches for yet.
    for (const std::string_view folder : {AssetCache::ResourcesFolder, AssetCache::TemporaryFolder}) {
      for (const std::string& stray : AssetCache::RemoveStrays(folder, folder == AssetCache::ResourcesFolder)) {
        Log::InfoFormat(RemovedStrayMessage, stray);
      }
    }
    CleanResources();
    CleanTemporaryFiles();
  } catch (const std::exception& error) {
    Log::WarningFormat("Cleaning the assets cache stopped early: {0}", error.what());
  }
}

// Works in two passes: first it collects each base path the configuration can still use, then it
// deletes the cached files under other paths. If a resource lists hd and sd and the cache also
// holds a file for a variant that was taken out of the list, only that file goes.
void AssetsService::CleanResources() {
  std::set<std::string> configured;
  for (const AssetsResource& resource : node_->resources) {
    auto keep = [&](const AssetsResourceVariant& variant) {
      // Caught for each variant: an identifier that makes no valid path is logged and the others
      // are still collected. If the exception left this method, CleanCache would stop early.
      try {
        configured.insert(AssetCache::ResourcePath(resource.identifier, variant.identifier));
      } catch (const ArgumentException& error) {
        Log::Warning(error.what());
      }
      // Kept until its first use moves it to the variant's path.
      if (const auto earlier = AssetCache::EarlierLayoutPath(variant.serverRelativePath)) configured.insert(*earlier);
    };
    // With a list of variants the default variant is not kept, in line with GetVariant, which does
    // not use it then either.
    if (resource.HasVariants()) {
      for (const AssetsResourceVariant& variant : resource.variants) keep(variant);
    } else {
      keep(resource.defaultVariant);
    }
  }
  for (const std::string& base : AssetCache::ListBasePaths(AssetCache::ResourcesFolder)) {
    const AssetCache::Record record = AssetCache::Read(base);
    // An unreadable side file leaves the version unknown, so the entry is deleted even when it is
    // configured; the next use has to fetch the resource again.
    if (!record.read()) {
      Log::WarningFormat(RemovedUnreadableWarning, AssetCache::SideFilePath(base), record.problem);
      AssetCache::Delete(base, true);
    } else if (!configured.contains(base)) {
      Log::InfoFormat(RemovedResourceMessage, base + record.metadata.fileExtension);
      AssetCache::Delete(base, true);
    }
  }
}

void AssetsService::CleanTemporaryFiles() {
  // Read once, so that all files are measured against the same moment.
  const auto now = engine::Clock::Current()->UtcNow();
  const auto retention = node_->TemporaryResourcesRetentionSpan();
  for (const std::string& base : AssetCache::ListBasePaths(AssetCache::TemporaryFolder)) {
    const AssetCache::Record record = AssetCache::Read(base);
    if (!record.read()) {
      Log::WarningFormat(RemovedUnreadableWarning, AssetCache::SideFilePath(base), record.problem);
      AssetCache::Delete(base, false);
      continue;
    }
    const std::string data = base + record.metadata.fileExtension;
    const auto accessed = AssetCache::LastAccess(data);
    // A file exactly as old as the retention is kept, and one without a known last access is
    // deleted. With 7 days, that is 168 hours, a file used 168 hours ago stays and one used 169
    // hours ago goes. An access time in the future gives a negative age and is kept.
    if (accessed && now - *accessed <= retention) continue;
    Log::InfoFormat(RemovedTemporaryMessage, data);
    AssetCache::Delete(base, false);
  }
}

// ---- look-up --------------------------------------------------------------------------------

const AssetsConfigNode& AssetsService::RequireNode() const {
  // Thrown before InitializeService and after DeinitializeService, as the node exists only in
  // between.
  if (!node_) throw InvalidOperationException("The assets service is not initialized.");
  return *node_;
}

const AssetsResource& AssetsService::FindResource(const std::string& name) const {
  // The first resource with the name wins if the configuration lists it twice. The reference
  // points into the node and is valid only as long as the node is.
  for (const AssetsResource& resource : RequireNode().resources) {
    if (resource.identifier == name) return resource;
  }
  throw ArgumentException("Could not find resource named \"" + name + "\" in Assets config.", "resourceName");
}

// Picks a variant when the caller named none. The order of the resource's own list decides, not
// the order in which defaults were added: with variants en, hd and defaults added as hd, en, the
// result is en. Without a match it throws and does not fall back to defaultVariant.
const AssetsResourceVariant& AssetsService::GetVariant(const AssetsResource& resource) const {
  if (!resource.HasVariants()) return resource.defaultVariant;
  for (const AssetsResourceVariant& variant : resource.variants) {
    if (std::find(defaultVariants_.begin(), defaultVariants_.end(), variant.identifier) != defaultVariants_.end()) {
      return variant;
    }
  }
  throw ArgumentException("Resource with identifier \"" + resource.identifier +
                              "\" contains at least one variant. None from default variants were found. Use GetVariant "
                              "with variantName instead.",
                          "resource");
}

const AssetsResourceVariant& AssetsService::GetVariant(const AssetsResource& resource,
                                                       const std::string& variant) const {
  for (const AssetsResourceVariant& candidate : resource.variants) {
    if (candidate.identifier == variant) return candidate;
  }
  // The default variant can be asked for by its identifier only when the list is empty; an empty
  // name then matches a default variant without an identifier.
  if (!resource.HasVariants() && resource.defaultVariant.identifier == variant) return resource.defaultVariant;
  throw ArgumentException("Variant with identifier \"" + variant + "\" does not exist in \"" + resource.identifier +
                              "\" resource.",
                          "variantIdentifier");
}

void AssetsService::RequireMainThread() {
  // Without a current engine there is no main thread to compare with, so the test passes.
  if (::engine::Engine::TryCurrent() && !::engine::Engine::IsMainThread()) throw InvalidOperationException(OffMainThreadError);
}

// The common entrance of the calls that take a resource name. The thread is checked before shared
// state is read, and an unknown name throws, so no request exists yet when this fails.
AssetsService::Target AssetsService::Resolve(const std::string& resource) const {
  RequireMainThread();
  const AssetsResource& found = FindResource(resource);
  return MakeTarget(found, GetVariant(found));
}

AssetsService::Target AssetsService::Resolve(const std::string& resource, const std::string& variant) const {
  RequireMainThread();
  const AssetsResource& found = FindResource(resource);
  return MakeTarget(found, GetVariant(found, variant));
}

AssetsService::Target AssetsService::MakeTarget(const AssetsResource& resource,
                                                const AssetsResourceVariant& variant) const {
  // The target holds plain pointers into the configuration node. It is meant for use within one
  // call and must not be kept past DeinitializeService.
  return {&resource, &variant, AssetCache::ResourcePath(resource.identifier, variant.identifier),
          QuotedVariantLabel(variant)};
}

// Joins server and path with exactly one slash between them, however many either side brings:
// "host/files//" and "/ui/a.png" give "host/files/ui/a.png".
std::string AssetsService::DownloadUrl(const AssetsResourceVariant& variant) const {
  const std::optional<AssetsServerConfig>& custom = variant.customServerConfig;
  // A custom server with an empty URL counts as none. Both branches are lvalues of the same type,
  // so this binds to the configuration itself and not to a temporary; the views taken below depend
  // on that.
  const std::optional<AssetsServerConfig>& server =
      custom && !custom->url.empty() ? custom : RequireNode().serverConfig;
  std::string_view url = server ? std::string_view(server->url) : std::string_view();
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  // A URL made only of slashes is empty by now and is refused as well. ReportUpToDate catches this
  // exception; the calls that really need a download let it through.
  if (url.empty()) throw ArgumentException(EmptyServerUrlError, "serverConfig");
  std::string_view path = variant.serverRelativePath;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(url) + "/" + std::string(path);
}

// ---- up-to-date checks ----------------------------------------------------------------------

bool AssetsService::IsShippedCopyUsable(const AssetsResourceVariant& variant) const {
  // With required version 3, a shipped version 2 is refused, while 3 and 4 are accepted.
  if (variant.streamingAssetsPath.empty() || variant.versionInStreamingAssets < variant.requiredVersion) return false;
  try {
    return Utility::FileUtility::FileExists(variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
  } catch (const ArgumentException&) {
    // A path that the file utility rejects counts as a copy that is not there, so the callers go
    // on to the cache.
    return false;
  }
}

// Returns the metadata and not a path, because callers need the file extension to build the name
// of the data file: base path plus extension.
std::optional<AssetMetadata> AssetsService::UpToDateCachedFile(const std::string& basePath,
                                                              std::uint32_t requiredVersion) const {
  AssetCache::Record record = AssetCache::Read(basePath);
  // Tested before read(), so that a resource never cached gives no warning about an unreadable
  // version.
  if (record.state == AssetCache::Record::State::Missing) return std::nullopt;
  if (!record.read()) {
    Log::WarningFormat(UnreadableVersionWarning, basePath);
    return std::nullopt;
  }
  const std::string data = basePath + record.metadata.fileExtension;
  // The side file alone proves nothing, since its data file may be gone. With required version 3,
  // a cached 2 is refused, 3 is used, and 5 is used with a warning.
  if (!AssetCache::FileExists(data) || record.metadata.fileVersion < requiredVersion) return std::nullopt;
  if (record.metadata.fileVersion > requiredVersion) Log::WarningFormat(HigherCachedVersionWarning, data);
  return std::move(record.metadata);
}

// Only looks and moves nothing. A file still stored under the earlier layout does not count until
// Download or Load has moved it.
bool AssetsService::IsUpToDate(const Target& target) const {
  return IsShippedCopyUsable(*target.variant) ||
         UpToDateCachedFile(target.cachePath, target.variant->requiredVersion).has_value();
}

// Compares against the same set of variants that CleanResources keeps: the list, or the default
// variant when the list is empty.
bool AssetsService::IsConfiguredCachePath(const std::string& basePath) const {
  for (const AssetsResource& resource : RequireNode().resources) {
    auto matches = [&](const AssetsResourceVariant& variant) {
      try {
        return AssetCache::ResourcePath(resource.identifier, variant.identifier) == basePath;
      } catch (const ArgumentException&) {
        // An identifier that makes no valid path cannot own the path asked about, so the search
        // goes on.
        return false;
      }
    };
    if (resource.HasVariants() ? std::any_of(resource.variants.begin(), resource.variants.end(), matches)
                               : matches(resource.defaultVariant)) {
      return true;
    }
  }
  return false;
}

std::optional<AssetMetadata> AssetsService::MoveEarlierLayoutFile(const Target& target) {
  const auto earlier = AssetCache::EarlierLayoutPath(target.variant->serverRelativePath);
  // A path that is some variant's own cache path belongs to that variant.
  if (!earlier || *earlier == target.cachePath || IsConfiguredCachePath(*earlier)) return std::nullopt;
  // Only a file that is new enough is moved. An older one stays where it is, and a download then
  // has to supply the resource.
  auto moved = UpToDateCachedFile(*earlier, target.variant->requiredVersion);
  if (!moved) return std::nullopt;
  Log::InfoFormat(MovingMessage, target.resource->identifier, target.label);
  try {
    AssetCache::Move(*earlier, target.cachePath, *moved);
  } catch (const IOException& error) {
    Log::WarningFormat("Could not move {0} to {1}: {2}", *earlier, target.cachePath, error.what());
    // A failed move is not fatal: the callers treat it as if there had been nothing to move and go
    // on to their next source.
    return std::nullopt;
  }
  // Describes the file that is now at the target's cache path; callers append its extension to
  // that path.
  return moved;
}

std::optional<std::string> AssetsService::UsableTemporaryFile(const std::string& url, const std::string& basePath,
                                                              std::uint32_t resourceVersion) const {
  const AssetCache::Record record = AssetCache::Read(basePath);
  // Missing and unreadable are treated alike and without a warning; either way a download is
  // needed.
  if (!record.read()) return std::nullopt;
  const std::string data = basePath + record.metadata.fileExtension;
  if (!AssetCache::FileExists(data) || record.metadata.fileVersion < resourceVersion) return std::nullopt;
  // A newer file than the one asked for is still used. With version 2 asked for, a cached 4 is
  // returned with a warning and a cached 1 is not.
  if (record.metadata.fileVersion > resourceVersion) Log::WarningFormat(HigherTemporaryVersionWarning, url);
  return data;
}

// ---- downloads ------------------------------------------------------------------------------

std::shared_ptr<AssetFileDownloadRequest> AssetsService::MakeFileRequest(const std::string& url,
                                                                         const std::string& basePath,
                                                                         std::uint32_t version) const {
  return std::make_shared<AssetFileDownloadRequest>(url, basePath, version, RequireNode().timeout);
}

void AssetsService::Run(const std::shared_ptr<AssetFileDownloadRequest>& download,
                        std::shared_ptr<AssetRequest> variantRequest, AssetFileDownloadRequest::Listener listener) {
  // Look-ups use the base path given to MakeFileRequest, so the key has to be that same path.
  const std::string path = download->relativeSavePath();
  // Registered before StartDownload, because the forgetting listener must find the entry even if
  // the download ends within that call. The new entry has no waiting requests and one holder, the
  // caller.
  downloads_->byPath[path] = {download, download->FileUrl(), std::move(variantRequest), {}, 1};
  const auto forget = Downloads::Forgetter(downloads_, path);
  download->StartDownload(
      std::move(listener.progressChangedTo),
      [forget, succeeded = std::move(listener.succeeded)](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
        // Forgetting comes before the caller's callback, so that a callback which asks for the
        // same resource again is not told that it is already downloading.
        forget(file);
        Call(succeeded, file);
      },
      [forget, failed = std::move(listener.failed)](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
        forget(file);
        Call(failed, file);
      });
}

bool AssetsService::IsDownloading(const Target& target) const {
  const auto found = downloads_->byPath.find(target.cachePath);
  // Only configured variants count: an entry without a variant request is a temporary download.
  return found != downloads_->byPath.end() && found->second.variantRequest;
}

std::shared_ptr<IAssetRequest> AssetsService::CurrentDownload(const Target& target) const {
  const auto found = downloads_->byPath.find(target.cachePath);
  // Null both when nothing runs under the path and when a temporary download does.
  return found == downloads_->byPath.end() ? nullptr : found->second.variantRequest;
}

// The names serve only the warning; the download is found through the target. A null variant means
// that the caller named none and picks the shorter message.
void AssetsService::Cancel(const Target& target, const std::string& resource, const std::string* variant) {
  const std::shared_ptr<IAssetRequest> running = CurrentDownload(target);
  if (!running) {
    if (variant) {
      Log::WarningFormat(NoVariantDownloadWarning, resource, *variant);
    } else {
      Log::WarningFormat(NoDownloadWarning, resource);
    }
    return;
  }
  // A request that is no longer Downloading is left alone without a warning.
  if (running->State() == AssetRequestState::Downloading) running->CancelDownload();
}

void AssetsService::ReportUpToDate(const Target& target, const std::optional<std::string>& location,
                                   const ProgressCallback& progressChangedTo, const FileRequestCallback& succeeded) {
  // No location means that the shipped copy is used, which has no access time in the cache to
  // refresh.
  if (location) AssetCache::MarkAccessed(*location);
  std::string url;
  try {
    url = DownloadUrl(*target.variant);
  } catch (const ArgumentException&) {
    // Nothing is downloaded: the request only reports where the file is.
  }
  // This request is never started; it only carries the result to the callbacks. The URL may be
  // empty here, when no server is configured for a resource that is already on the device.
  const auto file = MakeFileRequest(url, location.value_or(target.cachePath), target.variant->requiredVersion);
  file->Finalize(true, location);
  // Callbacks get a full progress and then the success, both before the call returns.
  Call(progressChangedTo, 1.0f);
  Call(succeeded, file);
}

// Tries the sources in order: shipped copy, cached file, file of the earlier layout, and last a
// new download. The first three end in ReportUpToDate without using the network.
void AssetsService::Download(const Target& target, ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                             FileRequestCallback failed) {
  const AssetsResourceVariant& variant = *target.variant;
  const bool shipped = IsShippedCopyUsable(variant);
  std::optional<AssetMetadata> cached;
  if (!shipped) {
    cached = UpToDateCachedFile(target.cachePath, variant.requiredVersion);
    // A move is tried only when the cache path itself has nothing usable, so a good cached file is
    // not replaced.
    if (!cached) cached = MoveEarlierLayoutFile(target);
  }
  if (shipped || cached) {
    // A shipped copy has no location in the cache.
    std::optional<std::string> location;
    if (cached) location = target.cachePath + cached->fileExtension;
    ReportUpToDate(target, location, progressChangedTo, succeeded);
    return;
  }
  // Reached only when no usable file exists, so a resource that is up to date is reported as a
  // success even while a download for it runs.
  if (IsDownloading(target)) {
    // A separate file request carries the refusal to this caller's callbacks; the running download
    // and its listeners do not notice.
    const auto file = MakeFileRequest(DownloadUrl(variant), target.cachePath, variant.requiredVersion);
    file->Fail(AssetsRequestStatusCode::AlreadyDownloading,
               std::string(*AssetsRequestStatusCode::GetMessage(AssetsRequestStatusCode::AlreadyDownloading)));
    Call(progressChangedTo, 1.0f);
    Call(failed, file);
    return;
  }
  // Nothing is loaded into this request. It stands for the download in the map, where
  // GetCurrentDownloadRequest and CancelDownload find it by name.
  auto request = std::make_shared<AssetRequest>();
  request->SetState(AssetRequestState::Downloading);
  // DownloadUrl can throw, and does so before Run, so a missing server leaves no entry in the map.
  const auto download = MakeFileRequest(DownloadUrl(variant), target.cachePath, variant.requiredVersion);
  request->SetFileDownloadRequest(download, [download] { download->CancelDownload(); });
  Log::InfoFormat(DownloadingMessage, target.resource->identifier, target.label);
  Run(download, request,
      {[request, progressChangedTo](float progress) {
         if (!request->IsDone()) request->SetProgress(progress);
         Call(progressChangedTo, progress);
       },
       [request, succeeded](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
         // A request that has already ended, for example by being cancelled, keeps its own
         // outcome. The caller's callback runs either way, and after the request has ended.
         if (!request->IsDone()) {
           request->SetStatusCode(AssetsRequestStatusCode::Success);
           request->Finish(true);
         }
         Call(succeeded, file);
       },
       [request, failed](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
         if (!request->IsDone()) {
           // The request takes over the download's error and code before it is finished, so that
           // both are in place at the end.
           request->SetError(file->Error());
           request->SetStatusCode(file->StatusCode());
           request->Finish(false);
         }
         Call(failed, file);
       }});
}

// Null means that the path is busy with something that cannot be shared; the callers report
// AlreadyDownloading. Otherwise the caller counts as one holder of the returned download.
std::shared_ptr<AssetFileDownloadRequest> AssetsService::JoinTemporaryDownload(const std::string& url,
                                                                               const std::string& basePath,
                                                                               std::uint32_t resourceVersion) {
  auto found = downloads_->byPath.find(basePath);
  if (found != downloads_->byPath.end()) {
    // Refuses a download of another URL that saves to the same path, and one that belongs to a
    // configured variant.
    if (found->second.url != url || found->second.variantRequest) return nullptr;
    // The download was made with the first caller's version, so the joiner's has to be passed on
    // to it.
    found->second.download->RequireVersion(resourceVersion);
    ++found->second.holders;
    return found->second.download;
  }
  const auto download = MakeFileRequest(url, basePath, resourceVersion);
  // The missing variant request is what marks the entry as temporary for IsDownloading and for
  // later joiners.
  Run(download, nullptr);
  return download;
}

void AssetsService::DownloadTemporaryResource(const std::string& url, std::uint32_t resourceVersion,
                                              ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                                              FileRequestCallback failed) {
  RequireMainThread();
  if (url.empty()) {
    Log::ErrorFormat(InvalidUrlError, url);
    // Here the failed callback gets a null file, so it must test the pointer before it reads an
    // error from it.
    Call(failed, nullptr);
    return;
  }
  // Called only for its exception: an uninitialized service is refused before the cache is
  // touched.
  RequireNode();
  const std::string base = AssetCache::TemporaryPath(url);
  if (const auto cached = UsableTemporaryFile(url, base, resourceVersion)) {
    AssetCache::MarkAccessed(*cached);
    // The request is built around the file found and is not started; the callbacks run before this
    // method returns.
    const auto file = MakeFileRequest(url, *cached, resourceVersion);
    file->Finalize(true, *cached);
    Call(progressChangedTo, 1.0f);
    Call(succeeded, file);
    return;
  }
  Log::InfoFormat(DownloadingTemporaryMessage, url);
  const auto download = JoinTemporaryDownload(url, base, resourceVersion);
  if (!download) {
    const auto file = MakeFileRequest(url, base, resourceVersion);
    file->Fail(AssetsRequestStatusCode::AlreadyDownloading, AlreadyDownloadingError);
    Call(progressChangedTo, 1.0f);
    Call(failed, file);
    return;
  }
  // Added after Run, so these callbacks come behind the listener that frees the path. Nothing
  // takes this caller's hold back, so cancelled loads of the same URL do not stop the download.
  download->AddListener({std::move(progressChangedTo), std::move(succeeded), std::move(failed)});
}

// ---- loads ----------------------------------------------------------------------------------

void AssetsService::Load(const std::shared_ptr<AssetRequest>& request, const Target& target) {
  // Tries the shipped copy, then the cache, then a download. A texture found on the device has
  // ended its request by the time this returns, while a bundle may still be loading.
  const AssetsResourceVariant& variant = *target.variant;
  const std::string& name = target.resource->identifier;
  if (IsShippedCopyUsable(variant)) {
    if (variant.versionInStreamingAssets > variant.requiredVersion) {
      Log::WarningFormat(HigherShippedVersionWarning, name, target.label);
    }
    Log::InfoFormat(LoadingShippedMessage, name, target.label);
    AssetsResourcesLoader::LoadResourceFromFile(request, variant.streamingAssetsPath, TargetDirectory::StreamingAssets);
    return;
  }
  // A successful move returns the metadata of the file it just put at the cache path, so the cache
  // is read only when nothing was moved.
  std::optional<AssetMetadata> cached = MoveEarlierLayoutFile(target);
  if (!cached) cached = UpToDateCachedFile(target.cachePath, variant.requiredVersion);
  if (cached) {
    const std::string data = target.cachePath + cached->fileExtension;
    Log::InfoFormat(LoadingCachedMessage, name, target.label);
    AssetsResourcesLoader::LoadResourceFromFile(request, data, TargetDirectory::PersistentDataPath);
    // After the read, which some file systems record with their own clock.
    AssetCache::MarkAccessed(data);
    return;
  }
  // A second load of a variant that is being downloaded fails and does not join, unlike a
  // temporary one.
  if (IsDownloading(target)) {
    FailAlreadyDownloading(*request);
    return;
  }
  // Worked out before Run: if no server is configured this throws, and no entry is left behind in
  // the map.
  const std::string url = DownloadUrl(variant);
  Log::InfoFormat(DownloadingMessage, name, target.label);
  const auto download = MakeFileRequest(url, target.cachePath, variant.requiredVersion);
  // Run comes before the loader attaches its listeners, which keeps the forgetting listener first
  // in line.
  Run(download, request);
  // A configured download has a single request, so cancelling that request may stop the download
  // without any counting.
  AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, download, [download] { download->CancelDownload(); });
}

void AssetsService::LoadTemporary(const std::shared_ptr<AssetRequest>& request, const std::string& url,
                                  std::uint32_t resourceVersion) {
  // Throws for an uninitialized service even when the file is cached and no setting would be
  // needed.
  RequireNode();
  const std::string base = AssetCache::TemporaryPath(url);
  if (const auto cached = UsableTemporaryFile(url, base, resourceVersion)) {
    Log::InfoFormat(LoadingTemporaryMessage, url, *cached);
    AssetsResourcesLoader::LoadResourceFromFile(request, *cached, TargetDirectory::PersistentDataPath);
    AssetCache::MarkAccessed(*cached);
    return;
  }
  Log::InfoFormat(DownloadingTemporaryLoadMessage, url);
  const auto download = JoinTemporaryDownload(url, base, resourceVersion);
  if (!download) {
    FailAlreadyDownloading(*request);
    return;
  }
  // Looked up again, because the entry is already forgotten if the download ended while it was
  // being started.
  if (const auto found = downloads_->byPath.find(base); found != downloads_->byPath.end()) {
    // Noted weakly, so that CancelAllDownloads can reach the request without keeping it alive.
    found->second.requests.push_back(request);
  }
  std::weak_ptr<Downloads> weak = downloads_;
  // Serves only for comparing addresses and is not dereferenced.
  const AssetFileDownloadRequest* shared = download.get();
  AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(request, download, [weak, base, shared] {
    const auto downloads = weak.lock();
    if (!downloads) return;
    const auto found = downloads->byPath.find(base);
    // The entry may be gone, or may belong to a later download of the same path, whose count this
    // request has no part in.
    if (found == downloads->byPath.end() || found->second.download.get() != shared) return;
    // Two loads of one URL give a count of 2: cancelling the first leaves 1 and the download goes
    // on for the other, cancelling the second gives 0 and stops it.
    if (--found->second.holders <= 0) found->second.download->CancelDownload();
  });
}

std::shared_ptr<ITextureRequest> AssetsService::StartTexture(const Target& target, TextureCallback ended,
                                                             TextureCallback progressUpdated) {
  auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated));
  // Can end the request, and so run the callback, before the caller has the returned pointer.
  Load(request, target);
  return request;
}

std::shared_ptr<ITextureRequest> AssetsService::StartTemporaryTexture(const std::string& url,
                                                                      std::uint32_t resourceVersion, int format,
                                                                      int mipCount, bool linear, TextureCallback ended,
                                                                      TextureCallback progressUpdated) {
  // Checked here because a URL does not pass through Resolve, which does this for names.
  RequireMainThread();
  auto request = NewRequest<TextureRequest>(std::move(ended), std::move(progressUpdated),
                                           TextureLoadArgs(format, mipCount, linear));
  LoadTemporary(request, url, resourceVersion);
  return request;
}

std::shared_ptr<IBundleRequest> AssetsService::StartBundle(const Target& target, BundleCallback ended,
                                                           BundleCallback progressUpdated) {
  auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
  const std::string& bundleName = target.variant->resourceName;
  // Without a configured bundle name there is nothing to look for in memory, and the file is
  // loaded directly.
  if (!bundleName.empty()) {
    // Looked for first because loading a bundle that is already loaded can fail, as BundleError
    // says. This way checks no version and reads no file.
    if (auto loaded = engine::AssetBundle::FindLoaded(bundleName)) {
      Log::InfoFormat(LoadingBundleFromMemoryMessage, bundleName);
      request->SetBundle(std::move(loaded));
      request->Finish(true);
      return request;
    }
  }
  Load(request, target);
  return request;
}

// ---- the interface --------------------------------------------------------------------------

void AssetsService::AddDefaultVariant(const std::string& variantIdentifier) {
  RequireMainThread();
  // Adding an identifier twice changes nothing, since GetVariant only tests whether it is present.
  // The list lasts until the service is initialized again or deinitialized.
  defaultVariants_.push_back(variantIdentifier);
}

// An unknown resource throws in Resolve and does not give false; the same holds for the other
// calls that take a name.
bool AssetsService::IsDownloadingResource(const std::string& resource) { return IsDownloading(Resolve(resource)); }
bool AssetsService::IsDownloadingResource(const std::string& resource, const std::string& variant) {
  return IsDownloading(Resolve(resource, variant));
}

std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(const std::string& resource) {
  return CurrentDownload(Resolve(resource));
}
std::shared_ptr<IAssetRequest> AssetsService::GetCurrentDownloadRequest(const std::string& resource,
                                                                        const std::string& variant) {
  return CurrentDownload(Resolve(resource, variant));
}

// The null variant selects the warning without a variant name.
void AssetsService::CancelDownload(const std::string& resource) { Cancel(Resolve(resource), resource, nullptr); }
void AssetsService::CancelDownload(const std::string& resource, const std::string& variant) {
  Cancel(Resolve(resource, variant), resource, &variant);
}

bool AssetsService::IsResourceUpToDate(const std::string& resource) { return IsUpToDate(Resolve(resource)); }
bool AssetsService::IsResourceUpToDate(const std::string& resource, const std::string& variant) {
  return IsUpToDate(Resolve(resource, variant));
}

// Removes only the cached file. A shipped copy stays, so the resource may still be up to date
// afterwards, and a running download is not cancelled.
void AssetsService::DeleteCachedResource(const std::string& resource) {
  AssetCache::Delete(Resolve(resource).cachePath, true);
}
void AssetsService::DeleteCachedResource(const std::string& resource, const std::string& variant) {
  AssetCache::Delete(Resolve(resource, variant).cachePath, true);
}

// Without callbacks the outcome can be followed through GetCurrentDownloadRequest while the
// download runs.
void AssetsService::DownloadResource(const std::string& resource) { Download(Resolve(resource), {}, {}, {}); }
void AssetsService::DownloadResource(const std::string& resource, const std::string& variant) {
  Download(Resolve(resource, variant), {}, {}, {});
}
void AssetsService::DownloadResource(const std::string& resource, ProgressCallback progressChangedTo,
                                     FileRequestCallback succeeded, FileRequestCallback failed) {
  // A bad name or a missing server comes out as an exception and not through the failed callback.
  Download(Resolve(resource), std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}
void AssetsService::DownloadResource(const std::string& resource, const std::string& variant,
                                     ProgressCallback progressChangedTo, FileRequestCallback succeeded,
                                     FileRequestCallback failed) {
  Download(Resolve(resource, variant), std::move(progressChangedTo), std::move(succeeded), std::move(failed));
}

// Needs no configuration node, because the path is derived from the URL alone.
bool AssetsService::IsTemporaryResourceUpToDate(const std::string& url, std::uint32_t resourceVersion) {
  RequireMainThread();
  return UsableTemporaryFile(url, AssetCache::TemporaryPath(url), resourceVersion).has_value();
}

void AssetsService::DeleteTemporaryResource(const std::string& url) {
  RequireMainThread();
  AssetCache::Delete(AssetCache::TemporaryPath(url), true);
}

// Names the place in the cache even when the shipped copy would be used, and does not test here
// whether the file is complete.
std::string AssetsService::GetCachedResourcePath(const std::string& resource) {
  return AssetCache::AbsolutePath(AssetCache::DataPath(Resolve(resource).cachePath));
}
std::string AssetsService::GetCachedResourcePath(const std::string& resource, const std::string& variant) {
  return AssetCache::AbsolutePath(AssetCache::DataPath(Resolve(resource, variant).cachePath));
}

std::optional<std::string> AssetsService::GetCachedTemporaryResourcePath(const std::string& url) {
  RequireMainThread();
  const std::string base = AssetCache::TemporaryPath(url);
  // A file without a complete cache entry has no path to give. The version is not looked at;
  // IsTemporaryResourceUpToDate does that.
  if (!AssetCache::IsComplete(base)) return std::nullopt;
  return AssetCache::AbsolutePath(AssetCache::DataPath(base));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource) {
  return StartTexture(Resolve(resource), {}, {});
}
// With the file on the device, the callback runs before this returns, so it must not rely on the
// caller's copy of the pointer.
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource, TextureCallback ended) {
  return StartTexture(Resolve(resource), std::move(ended), {});
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource, TextureCallback ended,
                                                            TextureCallback progressUpdated) {
  return StartTexture(Resolve(resource), std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource, const std::string& variant) {
  return StartTexture(Resolve(resource, variant), {}, {});
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource, const std::string& variant,
                                                            TextureCallback ended) {
  return StartTexture(Resolve(resource, variant), std::move(ended), {});
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTexture(const std::string& resource, const std::string& variant,
                                                            TextureCallback ended, TextureCallback progressUpdated) {
  return StartTexture(Resolve(resource, variant), std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                     std::uint32_t resourceVersion) {
  // The short forms use the default format, all mip levels and no linear storage; the long forms
  // let the caller choose.
  return StartTemporaryTexture(url, resourceVersion, TextureLoadArgs::DefaultFormat, TextureLoadArgs::FullMipChain,
                               false, {}, {});
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                     std::uint32_t resourceVersion, int format,
                                                                     int mipCount, bool linear) {
  return StartTemporaryTexture(url, resourceVersion, format, mipCount, linear, {}, {});
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                     std::uint32_t resourceVersion,
                                                                     TextureCallback ended,
                                                                     TextureCallback progressUpdated) {
  return StartTemporaryTexture(url, resourceVersion, TextureLoadArgs::DefaultFormat, TextureLoadArgs::FullMipChain,
                               false, std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                     std::uint32_t resourceVersion, int format,
                                                                     TextureCallback ended,
                                                                     TextureCallback progressUpdated) {
  return StartTemporaryTexture(url, resourceVersion, format, TextureLoadArgs::FullMipChain, false, std::move(ended),
                               std::move(progressUpdated));
}
std::shared_ptr<ITextureRequest> AssetsService::LoadTemporaryTexture(const std::string& url,
                                                                     std::uint32_t resourceVersion, int format,
                                                                     int mipCount, bool linear, TextureCallback ended,
                                                                     TextureCallback progressUpdated) {
  return StartTemporaryTexture(url, resourceVersion, format, mipCount, linear, std::move(ended),
                               std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource) {
  return StartBundle(Resolve(resource), {}, {});
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource, BundleCallback ended) {
  return StartBundle(Resolve(resource), std::move(ended), {});
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource, BundleCallback ended,
                                                          BundleCallback progressUpdated) {
  return StartBundle(Resolve(resource), std::move(ended), std::move(progressUpdated));
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource, const std::string& variant) {
  return StartBundle(Resolve(resource, variant), {}, {});
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource, const std::string& variant,
                                                          BundleCallback ended) {
  return StartBundle(Resolve(resource, variant), std::move(ended), {});
}
std::shared_ptr<IBundleRequest> AssetsService::LoadBundle(const std::string& resource, const std::string& variant,
                                                          BundleCallback ended, BundleCallback progressUpdated) {
  return StartBundle(Resolve(resource, variant), std::move(ended), std::move(progressUpdated));
}

std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(const std::string& url,
                                                                   std::uint32_t resourceVersion) {
  // The empty callbacks select the longer overload, which also does the thread check.
  return LoadTemporaryBundle(url, resourceVersion, {}, {});
}
std::shared_ptr<IBundleRequest> AssetsService::LoadTemporaryBundle(const std::string& url,
                                                                   std::uint32_t resourceVersion, BundleCallback ended,
                                                                   BundleCallback progressUpdated) {
  RequireMainThread();
  // Unlike StartBundle, this does not look for a bundle in memory, as a URL comes with no
  // configured bundle name.
  auto request = NewRequest<BundleRequest>(std::move(ended), std::move(progressUpdated));
  LoadTemporary(request, url, resourceVersion);
  return request;
}

}  // namespace Tessarin::Assets
