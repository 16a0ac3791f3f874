#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A port on 127.0.0.1 that is bound but not listening, so every connection to it is refused
// and no other server can take it while this lives.
class ClosedLoopbackPort {
 public:
  ClosedLoopbackPort();
  ~ClosedLoopbackPort();
  ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
  ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path = "/") const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
