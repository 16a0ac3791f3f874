#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Certificate authorities that every HttpClient of the process trusts beside the system's
// own: the certificates of servers that stand in for the outside world on loopback (the
// desktop game's ad server, the tests' TLS servers). A certificate is trusted while the
// Trust that added it lives; peer and host checks stay on for every request. Safe from any
// thread; a request uses what is trusted when it starts.
class TrustedCertificates {
 public:
  // Ends the trust in one certificate when it goes.
  class Trust {
   public:
    Trust() = default;
    ~Trust();
    Trust(Trust&& other) noexcept;
    Trust& operator=(Trust&& other) noexcept;
    Trust(const Trust&) = delete;
    Trust& operator=(const Trust&) = delete;

   private:
    friend class TrustedCertificates;
    explicit Trust(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;  // 0: trusts nothing
  };

  // Trusts the PEM certificate `pem` (an authority or a self-signed server certificate).
  static Trust Add(std::string pem);

  // The PEM bundle a request verifies peers with: the system's authorities followed by every
  // trusted certificate; empty while nothing is trusted (the system's own settings apply).
  static std::string Bundle();
};

}  // namespace platform
