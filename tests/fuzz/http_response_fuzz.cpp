// HTTP responses as any server may send them: the input is what a loopback server writes back,
// byte for byte, before it closes the connection; the client reads it into memory or, for a
// download, into a file. Every request must end with exactly one completion.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/http_client.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Accepts one connection at a time on 127.0.0.1, reads the request's head and answers with the
// current payload.
class RawServer {
 public:
  RawServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();  // lives as long as the process
  }

  int port() const { return port_; }
  void SetPayload(std::string payload) {
    std::lock_guard lock(mutex_);
    payload_ = std::move(payload);
  }

 private:
  void Serve() {
    while (true) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      const timeval wait{0, 200'000};
      ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      std::string head;
      char buffer[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      std::string payload;
      {
        std::lock_guard lock(mutex_);
        payload = payload_;
      }
      for (std::size_t sent = 0; sent < payload.size();) {
        const ssize_t n = ::send(connection, payload.data() + sent, payload.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::shutdown(connection, SHUT_RDWR);
      ::close(connection);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string payload_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  static RawServer server;
  static platform::HttpClient client({.followRedirects = false});
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("shop-fuzz-http-" + std::to_string(::getpid()) + ".bin");
  server.SetPayload(std::string(fuzz_support::Text(data, size)));

  platform::HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/answer";
  request.timeout = std::chrono::seconds(5);
  request.inactivityTimeout = std::chrono::seconds(1);
  if (size % 2 == 1) request.destination = file;  // half of the inputs as downloads

  std::mutex mutex;
  std::condition_variable ended;
  int completions = 0;
  client.Start(
      std::move(request),
      [&](platform::HttpResponse response) {
        (void)response.headers.Get("Content-Type");
        std::lock_guard lock(mutex);
        ++completions;
        ended.notify_all();
      },
      [](std::uint64_t, std::optional<std::uint64_t>) {});
  std::unique_lock lock(mutex);
  if (!ended.wait_for(lock, std::chrono::seconds(10), [&] { return completions > 0; })) std::abort();
  return 0;
}
