/*
 * Fills asset requests from files. A texture is read and decoded within the call, so its request
 * has ended on return; a bundle is loaded by a coroutine that looks at its progress once per
 * frame. The download entry point only attaches listeners and comes back to the file entry point
 * once the file is there. Bundle loads in progress are kept in one static list, so that they can
 * all be ended together; a load leaves the list before its request is finished.
 */
#include "framework/assets/assets_resources_loader.h"

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/rendering/texture2d.h"
#include "engine/resources/asset_bundle.h"
#include "engine/resources/asset_bundle_load.h"
#include "engine/resources/asset_load_error.h"
#include "framework/assets/asset_file_download_request.h"
#include "framework/assets/assets_request_status_code.h"
#include "framework/assets/bundle_request.h"
#include "framework/assets/texture_request.h"
#include "framework/core/core.h"
#include "framework/core/i_frame_host_service.h"
#include "framework/logging/log.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/file_utility.h"
#include "framework/utility/type_name.h"

namespace Tessarin::Assets {

namespace {

using Utility::FileUtility;
using Utility::TargetDirectory;

// A bundle load in progress, shared by its sequence and the list of running loads.
struct RunningBundleLoad {
  std::shared_ptr<BundleRequest> request;
  std::string path;
  // Null until the sequence's first step has begun the load, which is why Interrupt tests it.
  std::shared_ptr<engine::AssetBundleLoad> load;
  engine::CoroutineHandle sequence;
};

// Main thread only.
std::vector<std::shared_ptr<RunningBundleLoad>>& RunningBundleLoads() {
  static std::vector<std::shared_ptr<RunningBundleLoad>> loads;
  return loads;
}

// Matches by address, so two loads of the same path stay separate entries; an entry already gone
// is no error.
void Forget(const RunningBundleLoad& running) {
  std::erase_if(RunningBundleLoads(), [&](const auto& entry) { return entry.get() == &running; });
}

std::optional<std::string> AbsolutePath(const std::string& relativePath, TargetDirectory target) {
  try {
    return FileUtility::GetGlobalPathToFile(relativePath, target);
  } catch (const ArgumentException&) {
    return std::nullopt;
  }
}

// Null means that the file could not be read or decoded; LoadTexture turns that into TextureError.
// An unsupported format only warns.
std::shared_ptr<engine::Texture2D> DecodeTexture(const std::string& path, const ITextureLoadArgs& args) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = FileUtility::ReadBinaryFile(path, TargetDirectory::Global);
  } catch (const std::exception&) {
    Log::WarningFormat(AssetsResourcesLoader::UnreadableWarning, path);
    return nullptr;
  }
  if (!engine::IsTextureFormatSupported(args.Format())) {
    Log::WarningFormat(AssetsResourcesLoader::UnsupportedFormatWarning, args.Format());
  }
  try {
    auto texture = engine::Texture2D::Decode(bytes, path);
    texture->SetStorage(args.Format(), args.MipCount(), args.Linear());
    return texture;
  } catch (const engine::AssetLoadError&) {
    return nullptr;
  }
}

// Error and code are set before Finish, so that they are in place when the request ends.
void FailLoad(AssetRequest& request, const std::string& error) {
  request.SetError(error);
  request.SetStatusCode(AssetsRequestStatusCode::ResourceLoadFailed);
  request.Finish(false);
}

void LoadTexture(TextureRequest& request, const std::optional<std::string>& path) {
  const auto texture = path ? DecodeTexture(*path, request.TextureLoadArgs()) : nullptr;
  if (!texture) {
    FailLoad(request, AssetsResourcesLoader::TextureError);
    return;
  }
  request.SetLoadedTexture(texture);
  Log::InfoFormat(AssetsResourcesLoader::TextureLoadedMessage, *path);
  request.SetStatusCode(AssetsRequestStatusCode::Success);
  request.Finish(true);
}

// Also copes with a load that has not begun. The entry leaves the list before Finish, so code that
// Finish runs does not meet it there.
void Interrupt(RunningBundleLoad& running) {
  Forget(running);
  if (running.load) running.load->Abort();
  BundleRequest& request = *running.request;
  request.SetProgress(0);
  request.SetBundle(nullptr);
  request.SetError(AssetsResourcesLoader::BundleInterruptedError);
  request.SetStatusCode(AssetsRequestStatusCode::ClientClosedRequest);
  request.Finish(false);
}

void EndBundleLoad(RunningBundleLoad& running) {
  Forget(running);
  BundleRequest& request = *running.request;
  request.SetBundle(running.load->bundle());
  if (!request.Bundle()) {
    Log::WarningFormat("The asset bundle {0} was not loaded: {1}", running.path, running.load->error());
    request.SetError(AssetsResourcesLoader::BundleError);
    request.SetStatusCode(AssetsRequestStatusCode::ResourceLoadFailed);
  }
  // Nothing above sets Success, so a loaded bundle counts as one only if the request still carries
  // that code.
  request.Finish(request.StatusCode() == AssetsRequestStatusCode::Success);
}

// Takes its shared pointer by value: the coroutine frame then keeps the record and its request
// alive between frames.
engine::Coroutine LoadBundleOverFrames(std::shared_ptr<RunningBundleLoad> running) {
  running->load = engine::AssetBundle::BeginLoad(running->path);
  while (!running->load->isDone()) {
    // The request may have been ended during the wait, for example by InterruptBundleLoads;
    // nothing may be reported to it again.
    if (running->request->IsDone()) co_return;
    if (Core::IsDeinitializing()) {
      Interrupt(*running);
      co_return;
    }
    running->request->SetProgress(running->load->progress());
    co_await engine::NextFrame();
  }
  // Tested again, because the load can become done in the same wait in which the request was
  // ended.
  if (!running->request->IsDone()) EndBundleLoad(*running);
}

void LoadBundle(const std::shared_ptr<BundleRequest>& request, const std::optional<std::string>& path) {
  const auto frameHost = Core::FrameHost();
  if (!frameHost || !frameHost->IsInitialized()) {
    FailLoad(*request, AssetsResourcesLoader::NoFrameHostError);
    return;
  }
  if (!path) {
    FailLoad(*request, AssetsResourcesLoader::BundleError);
    return;
  }
  auto running = std::make_shared<RunningBundleLoad>();
  running->request = request;
  running->path = *path;
  // Listed before the sequence starts: a load that ends within StartSequence must find its entry
  // to remove.
  RunningBundleLoads().push_back(running);
  const engine::CoroutineHandle sequence = frameHost->StartSequence(LoadBundleOverFrames(running));
  // The sequence ran up to its first wait; it may have ended already.
  if (sequence.IsRunning()) running->sequence = sequence;
}

}  // namespace

void AssetsResourcesLoader::LoadResourceFromFile(const std::shared_ptr<AssetRequest>& request,
                                                 const std::string& relativePath, TargetDirectory target) {
  request->SetState(AssetRequestState::Loading);
  // With a download behind the request, its destination wins and both path parameters are ignored.
  const auto download = request->FileDownloadRequest();
  const std::optional<std::string> path =
      download ? std::optional<std::string>(download->DestinationPath()) : AbsolutePath(relativePath, target);
  if (const auto bundle = std::dynamic_pointer_cast<BundleRequest>(request)) {
    LoadBundle(bundle, path);
  } else if (const auto texture = std::dynamic_pointer_cast<TextureRequest>(request)) {
    LoadTexture(*texture, path);
  } else {
    request->SetState(AssetRequestState::Idle);
    // typeid on a reference to a polymorphic object gives its dynamic type, so the message names
    // the real class.
    const AssetRequest& unsupported = *request;
    Utility::Exceptions::Throw(
        ArgumentException("Unsupported AssetRequest type: " + DemangledName(typeid(unsupported)) + ".", "request"));
  }
}

void AssetsResourcesLoader::DownloadResourceFromRemoteAndLoad(const std::shared_ptr<AssetRequest>& request,
                                                              const std::shared_ptr<AssetFileDownloadRequest>& download,
                                                              std::function<void()> cancel) {
  request->SetState(AssetRequestState::Downloading);
  // Shared because the cancel function is built before AddListener returns the id it has to
  // remove.
  auto listener = std::make_shared<AssetFileDownloadRequest::ListenerId>(0);
  std::weak_ptr<AssetFileDownloadRequest> weakDownload = download;
  request->SetFileDownloadRequest(download, [weakDownload, listener, cancel = std::move(cancel)] {
    // Stops listening first; otherwise the download's cancellation could come back here as a
    // failure.
    if (const auto running = weakDownload.lock()) running->RemoveListener(*listener);
    if (cancel) cancel();
  });
  // The listener holds the request until the download has ended: a caller may keep only its
  // callbacks.
  *listener = download->AddListener({
      [request](float progress) {
        // Several requests can share the download, so this one may have ended while it runs on.
        if (!request->IsDone()) request->SetProgress(progress);
      },
      [request](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
        if (request->IsDone()) return;
        // LoadResourceFromFile prefers the request's own download destination; this path serves
        // only when the request carries no download.
        LoadResourceFromFile(request, file->DownloadedFileLocation().value_or(""), TargetDirectory::PersistentDataPath);
      },
      [request](const std::shared_ptr<IAssetFileDownloadRequest>& file) {
        if (request->IsDone()) return;
        request->SetError(file->Error());
        request->SetStatusCode(file->StatusCode());
        request->SetState(AssetRequestState::Idle);
        request->Finish(false);
      },
  });
}

void AssetsResourcesLoader::InterruptBundleLoads() {
  // A copy, since Interrupt erases from the live list.
  const auto running = RunningBundleLoads();
  const auto frameHost = Core::FrameHost();
  for (const auto& load : running) {
    Interrupt(*load);
    // The request is ended first, so a sequence that still resumed would see IsDone and return.
    if (frameHost && load->sequence.IsRunning()) frameHost->StopSequence(load->sequence);
  }
}

}  // namespace Tessarin::Assets
