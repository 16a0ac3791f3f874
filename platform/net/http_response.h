#pragma once

#include <cstdint>
#include <string>
#include <system_error>

#include "platform/net/http_headers.h"

namespace platform {

enum class HttpOutcome {
  Completed,       // an HTTP response arrived, whatever its status
  TransportError,  // no complete response: connection refused, DNS, TLS, connection lost
  TimedOut,        // the request's time-out or inactivity time-out ran out
  FileError,       // the destination file could not be opened or written
  InvalidRequest,  // the request cannot be sent as given (URL, method, headers)
  Cancelled,
};

const char* ToString(HttpOutcome outcome);

struct HttpResponse {
  HttpOutcome outcome = HttpOutcome::Cancelled;
  // The last HTTP status received; 0 when none arrived.
  int status = 0;
  // The fields of the last response (after any followed redirects).
  HttpHeaders headers;
  // The body, unless it went to the request's destination file.
  std::string body;
  // Body bytes received, in memory or in the file.
  std::uint64_t bytesReceived = 0;
  // The URL of the last request made (after any followed redirects).
  std::string finalUrl;
  // What went wrong, for every outcome but Completed.
  std::string error;
  // With FileError: the system's error, for example no space left on the device.
  std::error_code fileError;

  // Whether a response arrived at all, and whether its status is 2xx.
  bool completed() const { return outcome == HttpOutcome::Completed; }
  bool succeeded() const { return completed() && status >= 200 && status < 300; }
};

}  // namespace platform
