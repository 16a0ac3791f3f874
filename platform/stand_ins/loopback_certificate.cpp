#include "platform/stand_ins/loopback_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("cannot make a loopback certificate: ") + what);
}

void WritePem(const std::filesystem::path& path, auto write) {
  Owned<BIO, BIO_free_all> file(BIO_new_file(path.c_str(), "w"));
  Check(file && write(file.get()) == 1, "writing a PEM file");
}

}  // namespace

void WriteLoopbackCertificate(const std::filesystem::path& certificatePath, const std::filesystem::path& keyPath) {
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
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0) == 1,
        "name");
  Check(X509_set_issuer_name(cert, name) == 1, "issuer");
  // The address matches, so the only fault a client can find is the signer it was not told of.
  Owned<X509_EXTENSION, X509_EXTENSION_free> altName(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
  Check(altName && X509_add_ext(cert, altName.get(), -1) == 1, "subject alternative name");
  Check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

  // The key is for this user alone from its first byte.
  { std::ofstream(keyPath, std::ios::trunc); }
  std::filesystem::permissions(keyPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WritePem(keyPath, [&](BIO* out) {
    return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  WritePem(certificatePath, [&](BIO* out) { return PEM_write_bio_X509(out, cert); });
}

}  // namespace platform
