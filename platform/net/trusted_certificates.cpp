#include "platform/net/trusted_certificates.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>

namespace platform {

namespace {

RegisteredEntries& certificates() {
  static RegisteredEntries list;
  return list;
}

// The system's authorities as libcurl would load them by default; a bundle replaces that
// default, so it has to carry them too.
const std::string& SystemAuthorities() {
  static const std::string authorities = [] {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !info->cainfo) return std::string();
    std::ifstream file(info->cainfo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }();
  return authorities;
}

}  // namespace

TrustedCertificates::Trust TrustedCertificates::Add(std::string pem) { return certificates().Add(std::move(pem)); }

std::string TrustedCertificates::Bundle() {
  std::string extra;
  for (const std::string& pem : certificates().Entries()) extra += pem + "\n";
  if (extra.empty()) return {};
  return SystemAuthorities() + "\n" + extra;
}

}  // namespace platform
