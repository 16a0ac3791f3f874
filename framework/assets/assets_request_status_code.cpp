/*
 * Turns asset status codes into fixed English texts and folds the file downloader's codes into the
 * asset codes; both are plain switches without state.
 */
#include "framework/assets/assets_request_status_code.h"

#include "framework/utility/web/file_downloader_status_code.h"

namespace Tessarin::Assets {

// The texts are string literals, so a returned view stays valid for the whole run. AssetsService
// dereferences the result for AlreadyDownloading without a check, so that case must keep its text.
std::optional<std::string_view> AssetsRequestStatusCode::GetMessage(int code) {
  switch (code) {
    case Success: return "Loading the resource has loaded successfully.";
    case UnknownError: return "Unknown assets request error.";
    case ResourceSaveFailed: return "Unknown error while saving the resource on disk.";
    case NoSpaceOnDisk: return "Not enough space on disk to save the resource.";
    case ResourceLoadFailed: return "Unknown error while loading the resource to memory.";
    case BadWebRequest: return "Invalid web request. Check settings of the resource variant in the config.";
    case WebRequestCanceled: return "Web request has been cancelled.";
    case AlreadyDownloading: return "Already downloading the assets resource by another request.";
    case ClientClosedRequest: return "Client closed the request.";
    case ServerError: return "Unknown server error.";
    default: return std::nullopt;
  }
}

int AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(int fileDownloaderStatusCode) {
  using File = Web::FileDownloaderStatusCode;
  switch (fileDownloaderStatusCode) {
    case File::Success:
    case File::UnknownError:
    case File::FileSaveFailed:
    case File::NoSpaceOnDisk:
    case File::BadWebRequest:
    case File::WebRequestCanceled:
    // Passed on as the same number, so the values of these codes have to agree in both structs:
    // renumbering one side alone would change what callers read.
    case File::ServerError: return fileDownloaderStatusCode;
    case File::FileAlreadyExist: return ResourceSaveFailed;
    default: return UnknownError;
  }
}

}  // namespace Tessarin::Assets
