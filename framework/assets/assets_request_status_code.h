#pragma once

#include <optional>
#include <string_view>

namespace Tessarin::Assets {

// The outcome codes of asset requests and asset downloads.
struct AssetsRequestStatusCode {
  static constexpr int Success = 0;
  static constexpr int UnknownError = 1;
  static constexpr int ResourceSaveFailed = 100;
  static constexpr int NoSpaceOnDisk = 101;
  static constexpr int ResourceLoadFailed = 200;
  static constexpr int BadWebRequest = 400;
  static constexpr int WebRequestCanceled = 401;
  static constexpr int AlreadyDownloading = 402;
  static constexpr int ClientClosedRequest = 499;
  static constexpr int ServerError = 500;

  // The message of a code; nothing for a code not listed above.
  static std::optional<std::string_view> GetMessage(int code);
  // The asset code of a file download's code (FileDownloaderStatusCode): the codes both share
  // stay, an existing destination is a save failure, everything else is UnknownError.
  static int AnalyzeFileDownloaderStatusCode(int fileDownloaderStatusCode);
};

}  // namespace Tessarin::Assets
