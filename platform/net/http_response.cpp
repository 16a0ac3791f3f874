/*
 * Names each request outcome in text, spelled as in the enum; a value outside the enum gives
 * "Unknown".
 */
#include "platform/net/http_response.h"

namespace platform {

const char* ToString(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Completed: return "Completed";
    case HttpOutcome::TransportError: return "TransportError";
    case HttpOutcome::TimedOut: return "TimedOut";
    case HttpOutcome::FileError: return "FileError";
    case HttpOutcome::InvalidRequest: return "InvalidRequest";
    case HttpOutcome::Cancelled: return "Cancelled";
  }
  return "Unknown";
}

}  // namespace platform
