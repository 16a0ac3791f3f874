#include "platform/net/loopback_hosts.h"

#include <algorithm>

namespace platform {

namespace {

RegisteredEntries& routes() {
  static RegisteredEntries list;
  return list;
}

}  // namespace

LoopbackHosts::Route LoopbackHosts::Add(const std::string& host, int port) {
  return routes().Add(host + "::127.0.0.1:" + std::to_string(port));
}

std::vector<std::string> LoopbackHosts::ConnectTo() {
  // libcurl takes the first line that matches: a newer route of a host wins.
  std::vector<std::string> lines = routes().Entries();
  std::reverse(lines.begin(), lines.end());
  return lines;
}

}  // namespace platform
