#pragma once

#include <filesystem>
#include <string>

#include "platform/net/loopback_certificate.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A fresh key and a certificate for 127.0.0.1 signed by that key, as PEM files in a temporary
// folder. No client trusts it unless a test tells TrustedCertificates to, which is what tests
// of certificate checks need.
class SelfSignedCertificate {
 public:
  SelfSignedCertificate();
  std::filesystem::path certificatePath() const { return dir_.path() / "certificate.pem"; }
  std::filesystem::path keyPath() const { return dir_.path() / "key.pem"; }
  const std::string& certificatePem() const { return pem_.certificatePem; }

 private:
  TempDir dir_;
  platform::LoopbackCertificate pem_;
};

}  // namespace testing_support
