#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace Vexta {

// Where the ad-revenue upload goes: the publisher's impression-revenue server. Only an https
// base address is sent to, with the peer's certificate checked.
struct RevenueServer {
  // The server's base address; the upload paths follow it.
  std::string baseAddress = "https://revenue.vexta.example";
  // A PEM file of the certificates to trust instead of the system's (a private authority, as
  // on a loopback stand-in); empty: the system's.
  std::filesystem::path trustedCertificates{};
  // Each request must end within this time; a request that does not counts as failed.
  std::chrono::milliseconds requestTimeout{20000};
};

}  // namespace Vexta
