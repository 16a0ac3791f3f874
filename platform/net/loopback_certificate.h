#pragma once

#include <string>
#include <vector>

namespace platform {

// A fresh P-256 key and a self-signed certificate for the loopback address (127.0.0.1 and
// "localhost") and any further host names, valid for a day, as PEM texts: what a server that
// stands in for the outside world on this machine presents. Nothing trusts it until
// TrustedCertificates is told to. Throws std::runtime_error when OpenSSL cannot make one.
struct LoopbackCertificate {
  std::string certificatePem;
  std::string keyPem;

  // Makes a new key and certificate; std::runtime_error when OpenSSL fails.
  static LoopbackCertificate Generate(const std::vector<std::string>& hostNames = {});
};

}  // namespace platform
