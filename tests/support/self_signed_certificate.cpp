/*
 * Writes a newly generated key and certificate to disk; each unnamed stream flushes and closes at
 * its statement's end.
 */
#include "tests/support/self_signed_certificate.h"

#include <fstream>

namespace testing_support {

SelfSignedCertificate::SelfSignedCertificate() : pem_(platform::LoopbackCertificate::Generate()) {
  std::ofstream(keyPath(), std::ios::binary) << pem_.keyPem;
  std::ofstream(certificatePath(), std::ios::binary) << pem_.certificatePem;
}

}  // namespace testing_support
