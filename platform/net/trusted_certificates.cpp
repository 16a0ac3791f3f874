#include "platform/net/trusted_certificates.h"

#include <curl/curl.h>

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct Registry {
  std::mutex mutex;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::string> certificates;  // by id, in the order added
};

Registry& registry() {
  static Registry instance;
  return instance;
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

void Remove(std::uint64_t id) {
  if (id == 0) return;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.certificates.erase(id);
}

}  // namespace

TrustedCertificates::Trust::~Trust() { Remove(id_); }

TrustedCertificates::Trust::Trust(Trust&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

TrustedCertificates::Trust& TrustedCertificates::Trust::operator=(Trust&& other) noexcept {
  if (this != &other) {
    Remove(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

TrustedCertificates::Trust TrustedCertificates::Add(std::string pem) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const std::uint64_t id = r.nextId++;
  r.certificates.emplace(id, std::move(pem));
  return Trust(id);
}

std::string TrustedCertificates::Bundle() {
  std::string extra;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [id, pem] : r.certificates) extra += pem + "\n";
  }
  if (extra.empty()) return {};
  return SystemAuthorities() + "\n" + extra;
}

}  // namespace platform
