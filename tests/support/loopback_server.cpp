/*
 * Runs an httplib server on its own thread and sends every request through one catch-all handler
 * to a route table that tests may change at any time. A request is counted on arrival, then
 * recorded and matched by Dispatch, whose handler runs without the lock. Stall, Trickle and Pause
 * block a worker thread, and all of them watch the same stop flag, which the destructor raises
 * before it stops the server and joins the thread. One mutex guards routes, counts, records and
 * flag; one condition variable announces arrivals and stopping.
 */
#include "tests/support/loopback_server.h"

#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

namespace testing_support {

LoopbackServer::LoopbackServer(LoopbackServerOptions options) {
  if (options.tls) {
    certificate_ = std::make_unique<SelfSignedCertificate>();
    server_ = std::make_unique<httplib::SSLServer>(certificate_->certificatePath().c_str(),
                                                   certificate_->keyPath().c_str());
    scheme_ = "https";
    // The handle is kept in a member so that the trust lasts as long as the server.
    if (options.trusted) trust_ = platform::TrustedCertificates::Add(certificate_->certificatePem());
  } else {
    server_ = std::make_unique<httplib::Server>();
    scheme_ = "http";
  }
  // For TLS this also catches a certificate or key that could not be loaded.
  if (!server_->is_valid()) throw std::runtime_error("the loopback server cannot start");

  // At least one worker, even for zero or a negative option. A stalled or paused request occupies
  // its worker, so with one thread it holds up the others.
  const auto threads = static_cast<std::size_t>(std::max(1, options.threads));
  // httplib takes ownership of the pool returned here.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Idle kept-alive connections must not hold up stopping for long.
  server_->set_keep_alive_timeout(1);
  server_->set_tcp_nodelay(true);
  // Runs before the body is read, so a request whose body never arrives in full is counted but not
  // recorded. Unhandled lets the normal routing go on.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    {
      std::lock_guard lock(mutex_);
      ++counts_[request.path];
    }
    changed_.notify_all();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
    Dispatch(request, response);
  };
  // The pattern matches every path; the choice of route, and the 404 for unknown ones, is left to
  // Dispatch.
  const std::string any = ".*";
  server_->Get(any, dispatch);
  server_->Post(any, dispatch);
  server_->Put(any, dispatch);
  server_->Patch(any, dispatch);
  server_->Delete(any, dispatch);
  server_->Options(any, dispatch);

  int listening = -1;
  server_->set_socket_options([&listening](socket_t socket) {
    // Setting a callback replaces httplib's own, so the defaults are applied here by hand. The
    // callback is also where the raw socket can be had for the second listen call below.
    httplib::default_socket_options(socket);
    listening = socket;
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind a port");
  // The library listens with a backlog of 5, which drops connections of bursts of requests
  // and leaves them to the client's one-second retry; listening again widens it.
  ::listen(listening, SOMAXCONN);
  // The call blocks until the server stops, hence the thread. The port is already bound, so url()
  // is right from here on.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only works once the server runs.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Raise the flag and wake the waiters first: the thread ends only when its workers have
    // finished, and one sleeping in Stall or Pause would otherwise delay the join. Setting it
    // under the lock keeps a waiter from missing the wake-up between its check and its sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  thread_.join();
}

// The path is appended as it is, so it needs its leading slash: port 8080 with "x" would end in
// "8080x".
std::string LoopbackServer::url(std::string_view path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::Handle(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A request already being handled keeps the handler it copied; later ones get the new one.
  routes_[path] = std::move(handler);
}

void LoopbackServer::Respond(const std::string& path, int status, std::string body,
                             std::string contentType, httplib::Headers extra) {
  // Captures copies, because the handler outlives this call's arguments.
  Handle(path, [=](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    for (const auto& [name, value] : extra) response.set_header(name, value);
    response.set_content(body, contentType);
  });
}

void LoopbackServer::Redirect(const std::string& path, std::string location, int status) {
  Handle(path, [=](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(location, status);
  });
}

void LoopbackServer::Stall(const std::string& path, std::string prefix, std::size_t length) {
  // With nothing left to send after the prefix, the response would complete instead of stalling.
  if (length <= prefix.size()) throw std::invalid_argument("a stall announces more than its prefix");
  Handle(path, [=, this](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(
        length, "application/octet-stream", [=, this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // With a prefix of 3 bytes and a length of 1024, the call at offset 0 sends the 3 bytes
          // and the next, at offset 3, waits for the stop. An empty prefix waits at once.
          if (offset < prefix.size()) {
            sink.write(prefix.data() + offset, prefix.size() - offset);
            return true;
          }
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [this] { return stopping_; });
          return false;
        });
  });
}

void LoopbackServer::Trickle(const std::string& path, std::string body, std::size_t pieceSize,
                             std::chrono::milliseconds interval) {
  // An empty piece would never move the offset forward.
  if (pieceSize == 0) throw std::invalid_argument("a trickle needs pieces of at least one byte");
  Handle(path, [=, this](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(
        body.size(), "application/octet-stream",
        [=, this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // A stop during the wait breaks the body off. Otherwise 10 bytes in pieces of 4 go out
          // as 4, 4 and 2, with a wait before each.
          if (!Pause(interval)) return false;
          sink.write(body.data() + offset, std::min(pieceSize, body.size() - offset));
          return true;
        });
  });
}

void LoopbackServer::Echo(const std::string& path) {
  Handle(path, [](const httplib::Request& request, httplib::Response& response) {
    response.set_header("X-Echo-Method", request.method);
    for (const auto& [name, value] : request.headers) response.set_header("X-Echo-" + name, value);
    const std::string type = request.get_header_value("Content-Type");
    response.set_content(request.body, type.empty() ? "application/octet-stream" : type);
  });
}

int LoopbackServer::RequestCount(std::string_view path) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(path);
  return found == counts_.end() ? 0 : found->second;
}

bool LoopbackServer::WaitForRequests(std::string_view path, int count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // The condition is also checked before the first wait, so earlier arrivals count.
  return changed_.wait_for(lock, limit, [&] {
    const auto found = counts_.find(path);
    return found != counts_.end() && found->second >= count;
  });
}

std::vector<RecordedRequest> LoopbackServer::Requests(std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> matching;
  for (const RecordedRequest& request : requests_) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    // The path carries no query, so it is cut from the target: "/a?x=1" is recorded as path "/a"
    // and query "x=1".
    const auto question = request.target.find('?');
    requests_.push_back({request.method, request.path,
                         question == std::string::npos ? std::string() : request.target.substr(question + 1),
                         request.headers, request.body});
    // The handler is copied out and called after the lock is released: Pause and Stall lock the
    // same mutex, which is not recursive, and a slow handler would block every other request.
    if (const auto found = routes_.find(request.path); found != routes_.end()) handler = found->second;
  }
  if (!handler) {
    response.status = 404;
    response.set_content("no route for " + request.path, "text/plain");
    return;
  }
  handler(request, response);
}

bool LoopbackServer::Pause(std::chrono::milliseconds time) const {
  std::unique_lock lock(mutex_);
  // Other requests' notifications do not shorten the wait, as only the flag ends it early. If the
  // server is already stopping, this returns false at once.
  return !changed_.wait_for(lock, time, [this] { return stopping_; });
}

}  // namespace testing_support
