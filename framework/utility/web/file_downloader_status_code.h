#pragma once

#include <string_view>

namespace Tessarin::Web {

// The outcome codes of a file download and their messages.
struct FileDownloaderStatusCode {
  static constexpr int Success = 0;
  static constexpr int UnknownError = 1;
  static constexpr int Timeout = 2;
  static constexpr int FileSaveFailed = 100;
  static constexpr int NoSpaceOnDisk = 101;
  static constexpr int FileAlreadyExist = 102;
  static constexpr int BadWebRequest = 400;
  static constexpr int WebRequestCanceled = 401;
  static constexpr int ServerError = 500;

  // The message of a code; an unknown code has the message of UnknownError.
  static std::string_view Message(int code);
  // The code of an HTTP status: 2xx Success, 5xx ServerError, anything else BadWebRequest.
  static int AnalyzeHttpStatusCode(int httpStatus);
};

}  // namespace Tessarin::Web
