#include "platform/net/loopback_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace platform {

namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("cannot make a loopback certificate: ") + what);
}

template <class Write>
std::string Pem(Write write) {
  Owned<BIO, BIO_free_all> memory(BIO_new(BIO_s_mem()));
  Check(memory && write(memory.get()) == 1, "writing PEM");
  char* data = nullptr;
  const long length = BIO_get_mem_data(memory.get(), &data);
  return std::string(data, static_cast<std::size_t>(length));
}

}  // namespace

LoopbackCertificate LoopbackCertificate::Generate(const std::vector<std::string>& hostNames) {
  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key");
  Owned<X509, X509_free> certificate(X509_new());
  Check(certificate != nullptr, "certificate");
  X509* cert = certificate.get();
  Check(X509_set_version(cert, X509_VERSION_3) == 1, "version");
  Check(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial");
  Check(X509_gmtime_adj(X509_getm_notBefore(cert), -60) && X509_gmtime_adj(X509_getm_notAfter(cert), 86400),
        "validity");
  Check(X509_set_pubkey(cert, key.get()) == 1, "public key");
  X509_NAME* name = X509_get_subject_name(cert);
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0) == 1,
        "name");
  Check(X509_set_issuer_name(cert, name) == 1, "issuer");
  // The host check of every client passes; only the signer decides whether it is trusted.
  std::string names = "IP:127.0.0.1,DNS:localhost";
  for (const std::string& host : hostNames) names += ",DNS:" + host;
  Owned<X509_EXTENSION, X509_EXTENSION_free> altName(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()));
  Check(altName && X509_add_ext(cert, altName.get(), -1) == 1, "subject alternative name");
  // A self-signed certificate that a client adds as an authority must say it may sign.
  Owned<X509_EXTENSION, X509_EXTENSION_free> constraints(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_basic_constraints, "critical,CA:TRUE"));
  Check(constraints && X509_add_ext(cert, constraints.get(), -1) == 1, "basic constraints");
  Check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

  LoopbackCertificate made;
  made.keyPem = Pem([&](BIO* out) {
    return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  made.certificatePem = Pem([&](BIO* out) { return PEM_write_bio_X509(out, cert); });
  return made;
}

}  // namespace platform
