#include "platform/standins/loopback_tls_server.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <chrono>
#include <stdexcept>
#include <type_traits>

#include "platform/net/loopback_certificate.h"

namespace platform::standins {

namespace {

// A unique_ptr whose deleter is an OpenSSL free function fixed at compile time, so the early
// throws below leak nothing.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(std::vector<std::string> hostNames, std::string what)
    : hostNames_(std::move(hostNames)), what_(std::move(what)) {
  const LoopbackCertificate certificate = LoopbackCertificate::Generate(hostNames_);
  certificatePem_ = certificate.certificatePem;
  Owned<BIO, BIO_free_all> certificateText(BIO_new_mem_buf(certificate.certificatePem.data(), -1));
  Owned<BIO, BIO_free_all> keyText(BIO_new_mem_buf(certificate.keyPem.data(), -1));
  Owned<X509, X509_free> x509(PEM_read_bio_X509(certificateText.get(), nullptr, nullptr, nullptr));
  Owned<EVP_PKEY, EVP_PKEY_free> key(PEM_read_bio_PrivateKey(keyText.get(), nullptr, nullptr, nullptr));
  if (!x509 || !key) throw std::runtime_error(what_ + " cannot read its certificate");
  server_ = std::make_unique<httplib::SSLServer>(x509.get(), key.get());
  if (!server_->is_valid()) throw std::runtime_error(what_ + " cannot start TLS");
  server_->set_keep_alive_timeout(1);  // idle connections do not hold up the end of a run
}

void LoopbackTlsServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error(what_ + " cannot listen on loopback");
  // The port is already bound, so port_ is known before the thread begins accepting.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only works once the server runs.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Trust and routes come last, so no client is sent here before the server runs.
  trust_ = TrustedCertificates::Add(certificatePem_);
  for (const std::string& host : hostNames_) routes_.push_back(LoopbackHosts::Add(host, port_));
}

LoopbackTlsServer::~LoopbackTlsServer() {
  routes_.clear();
  // Without a Start there is no thread, and nothing to stop or join.
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

}  // namespace platform::standins
