#include "platform/net/trusted_certificates.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <mutex>
#include <vector>

#include "engine/core/debug.h"

namespace platform {

namespace {

RegisteredEntries& certificates() {
  static RegisteredEntries list;
  return list;
}

// Adds the PEM certificate `pem` to `store`; false when it does not parse.
bool AddPem(X509_STORE* store, const std::string& pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!bio) return false;
  std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                          X509_free);
  return certificate && X509_STORE_add_cert(store, certificate.get()) == 1;
}

// The system's authorities, as libcurl would load them by default (a store of our own
// replaces that default, so it carries them too), and the trusted certificates.
std::shared_ptr<X509_STORE> BuildStore(const std::vector<std::string>& trusted) {
  std::shared_ptr<X509_STORE> store(X509_STORE_new(), X509_STORE_free);
  if (!store) return nullptr;
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  if (info && info->cainfo && X509_STORE_load_file(store.get(), info->cainfo) != 1) {
    engine::Debug::LogWarning(std::string("Could not load the system's certificate authorities from ") + info->cainfo);
  }
  for (const std::string& pem : trusted) {
    if (!AddPem(store.get(), pem)) engine::Debug::LogWarning("A trusted certificate could not be parsed; it is left out");
  }
  return store;
}

}  // namespace

TrustedCertificates::Trust TrustedCertificates::Add(std::string pem) { return certificates().Add(std::move(pem)); }

std::shared_ptr<X509_STORE> TrustedCertificates::Store() {
  static std::mutex mutex;
  static std::vector<std::string> builtFor;
  static std::shared_ptr<X509_STORE> built;
  std::vector<std::string> trusted = certificates().Entries();
  if (trusted.empty()) return nullptr;
  std::lock_guard lock(mutex);
  if (!built || trusted != builtFor) {
    built = BuildStore(trusted);
    builtFor = std::move(trusted);
  }
  return built;
}

}  // namespace platform
