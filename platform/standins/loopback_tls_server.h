#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/loopback_hosts.h"
#include "platform/net/trusted_certificates.h"

namespace httplib {
class Server;
}

namespace platform::standins {

// The https server under a stand-in of outside hosts: made with a fresh certificate for
// `hostNames`; once started it listens on a loopback port, and every HttpClient of the process
// is routed to it for those names and trusts its certificate, until it is destroyed (which
// removes the routes first, then stops it). Handlers are added to `server()` before Start and
// run on the server's own threads. Throws std::runtime_error, naming `what`, when it cannot be
// made or cannot listen.
class LoopbackTlsServer {
 public:
  // Makes the certificate and the server (not listening yet); `what` names the stand-in in errors.
  LoopbackTlsServer(std::vector<std::string> hostNames, std::string what);
  ~LoopbackTlsServer();
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  // Where handlers are added, before Start.
  httplib::Server& server() { return *server_; }
  // Listens, then trusts the certificate and routes the host names here; std::runtime_error when
  // it cannot listen.
  void Start();
  // The loopback port; 0 before Start.
  int port() const { return port_; }

 private:
  std::vector<std::string> hostNames_;
  std::string what_;
  std::string certificatePem_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  TrustedCertificates::Trust trust_;
  std::vector<LoopbackHosts::Route> routes_;
};

}  // namespace platform::standins
