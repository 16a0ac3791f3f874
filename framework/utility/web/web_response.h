#pragma once

#include <string>

namespace Tessarin::Web {

// What a WebRequest got back.
struct WebResponse {
  // The HTTP status; 0 when no response arrived.
  int code = 0;
  // What went wrong; empty on success.
  std::string message;
  // A 2xx response arrived.
  bool success = false;
  // The body as text.
  std::string text;
};

}  // namespace Tessarin::Web
