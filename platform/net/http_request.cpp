/*
 * Gives each HTTP method its name as sent on the wire; a value outside the enum reads as GET.
 */
#include "platform/net/http_request.h"

namespace platform {

const char* ToString(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
  }
  return "GET";
}

}  // namespace platform
