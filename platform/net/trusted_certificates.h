#pragma once

#include <memory>
#include <string>

#include "platform/net/registered_entries.h"

struct x509_store_st;

namespace platform {

// Certificate authorities that every HttpClient of the process trusts beside the system's
// own: the certificates of servers that stand in for the outside world on loopback (the
// desktop game's ad server, the tests' TLS servers). A certificate is trusted while the
// Trust that added it lives; peer and host checks stay on for every request. Safe from any
// thread; a request uses what is trusted when it starts.
class TrustedCertificates {
 public:
  using Trust = RegisteredEntries::Handle;

  // Trusts the PEM certificate `pem` (an authority or a self-signed server certificate).
  static Trust Add(std::string pem);

  // The certificate store a request verifies peers with: the system's authorities and every
  // trusted certificate, parsed once for each set of trusted certificates and shared by the
  // requests that start while it is current; null while nothing is trusted (the system's own
  // settings apply). A certificate that cannot be parsed is left out with a warning.
  static std::shared_ptr<x509_store_st> Store();
};

}  // namespace platform
