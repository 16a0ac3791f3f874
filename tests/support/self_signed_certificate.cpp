#include "tests/support/self_signed_certificate.h"

#include "platform/stand_ins/loopback_certificate.h"

namespace testing_support {

SelfSignedCertificate::SelfSignedCertificate() { platform::WriteLoopbackCertificate(certificatePath(), keyPath()); }

}  // namespace testing_support
