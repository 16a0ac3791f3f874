#pragma once

#include <chrono>
#include <string>

namespace Vexta {

// Where the ad-revenue upload goes: the publisher's impression-revenue server. Only an https
// base address is sent to, with the peer's certificate checked.
struct RevenueServer {
  static constexpr const char* DefaultHost = "revenue.vexta.example";

  // The server's base address; the upload paths follow it.
  std::string baseAddress = std::string("https://") + DefaultHost;
  // Each request must end within this time; a request that does not counts as failed.
  std::chrono::milliseconds requestTimeout{20000};
};

}  // namespace Vexta
