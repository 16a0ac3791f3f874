#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/trusted_certificates.h"
#include "tests/support/self_signed_certificate.h"

namespace testing_support {

struct LoopbackServerOptions {
  // Serve https with a fresh self-signed certificate that no client trusts...
  bool tls = false;
  // ... unless this is set: then the process's HTTP clients trust it while the server lives.
  bool trusted = false;
  // Connections served at once; further ones wait.
  int threads = 64;
};

// One request as the server received it.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::string query;  // as sent, without its "?"
  httplib::Headers headers;
  std::string body;
};

// An HTTP server on 127.0.0.1 with an ephemeral port, listening from construction to
// destruction. A route answers every method for one path (the query is not part of it) and
// may be added or replaced while the server runs. Unknown paths answer 404.
class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LoopbackServer(LoopbackServerOptions options = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // The certificate of a TLS server (a programming error without tls).
  const SelfSignedCertificate& certificate() const { return *certificate_; }
  // "http://127.0.0.1:<port><path>" (https with tls).
  std::string url(std::string_view path = "/") const;

  void Handle(const std::string& path, Handler handler);
  // Fixed bytes with a status and Content-Type, plus any extra header fields.
  void Respond(const std::string& path, int status, std::string body,
               std::string contentType = "text/plain", httplib::Headers extra = {});
  void Redirect(const std::string& path, std::string location, int status = 302);
  // Sends the header fields (announcing `length` body bytes) and `prefix`, then nothing more
  // until the server stops.
  void Stall(const std::string& path, std::string prefix = {}, std::size_t length = 1024);
  // Sends `body` in pieces of `pieceSize` bytes, waiting `interval` before each piece.
  void Trickle(const std::string& path, std::string body, std::size_t pieceSize,
               std::chrono::milliseconds interval);
  // Answers 200 with the request's body and Content-Type; the method comes back in the field
  // "X-Echo-Method" and each request field as "X-Echo-<name>".
  void Echo(const std::string& path);

  // Requests that arrived for `path`, whether or not it has a route.
  int RequestCount(std::string_view path) const;
  // Every request for `path` that was read in full, in the order they arrived.
  std::vector<RecordedRequest> Requests(std::string_view path) const;

  // For handlers: waits for `time` unless the server stops first; false when it stops.
  bool Pause(std::chrono::milliseconds time) const;
  // Waits until `count` requests for `path` have arrived; false when they did not in time.
  bool WaitForRequests(std::string_view path, int count,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

 private:
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  std::unique_ptr<SelfSignedCertificate> certificate_;
  platform::TrustedCertificates::Trust trust_;
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  int port_ = 0;
  std::thread thread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Handler, std::less<>> routes_;  // guarded by mutex_
  std::map<std::string, int, std::less<>> counts_;      // guarded by mutex_
  std::vector<RecordedRequest> requests_;               // guarded by mutex_
  bool stopping_ = false;                               // guarded by mutex_
};

}  // namespace testing_support
