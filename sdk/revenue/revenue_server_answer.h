#pragma once

#include <string>
#include <string_view>

namespace platform {
struct HttpResponse;
}

namespace Vexta {

// What became of one upload request, from its response.
enum class UploadOutcome {
  Delivered,  // a 2xx: the server has the impression
  Refused,    // a 4xx other than 408 and 429: sending it again cannot succeed
  Failed,     // no answer, a time-out, 408, 429, 5xx or anything else: to be tried again
};

UploadOutcome OutcomeOf(const platform::HttpResponse& response);

// The body of the revenue server's answer: a JSON object whose "status" is "ok" on success,
// with a "message".
struct RevenueServerAnswer {
  enum class Kind {
    Ok,           // "status" is "ok"
    ServerError,  // any other "status"; `message` is the answer's "message"
    Unreadable,   // not a JSON object, or no "status"; `message` says why
  };
  Kind kind = Kind::Unreadable;
  std::string message;

  // Never throws: any text reads as one of the three kinds.
  static RevenueServerAnswer Parse(std::string_view body);
};

}  // namespace Vexta
