#pragma once

#include <string>
#include <vector>

#include "platform/net/registered_entries.h"

namespace platform {

// Host names that every HttpClient of the process reaches on a loopback port instead of
// through the name service: how the publisher's servers are played by in-process stand-ins
// on this machine. The request still names the host (in its Host field and for TLS), so the
// stand-in must present a certificate for that name. A route lasts while its Route lives;
// safe from any thread; a request uses the routes of the moment it starts.
class LoopbackHosts {
 public:
  using Route = RegisteredEntries::Handle;

  // Every connection to `host` (on any port) goes to 127.0.0.1:`port`.
  static Route Add(const std::string& host, int port);

  // The routes in libcurl's "connect to" form ("host::127.0.0.1:port"), the latest first.
  static std::vector<std::string> ConnectTo();
};

}  // namespace platform
