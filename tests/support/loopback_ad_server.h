#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_server.h"

namespace testing_support {

// One promoted app as the loopback ad server lists it.
struct AdServerOffer {
  std::string appId;
  bool withImpressionUrl = true;  // else the offer has no "impression_url"
  bool withHostPage = true;       // full-screen units: else no "html" asset
};

// The units of one queue answer; a unit left out is absent from the answer.
struct AdServerUnits {
  std::optional<std::vector<AdServerOffer>> banner = {};
  std::optional<std::vector<AdServerOffer>> video = {};
  std::optional<std::vector<AdServerOffer>> interstitial = {};
  std::optional<std::vector<AdServerOffer>> rewarded = {};
};

// The publisher's ad server on loopback, over TLS with a certificate the process's HTTP
// clients trust while it lives. "api/queue" answers from a script, one reply per request (the
// last repeats); "api/event" answers 200. The offers of an answer point back at the server:
// host pages "/pages/<unit>.html", clips "/clips/<app>.mp4", banner images
// "/images/<app>.png" and "/images/<app>-ipad.png", clicks "/click/<app>" (a 302 to the app's
// store page) and impressions "/impression/<app>" (200). Every request is recorded by `http`.
class LoopbackAdServer {
 public:
  static constexpr const char* QueuePath = "/api/queue";
  static constexpr const char* EventPath = "/api/event";

  struct Reply {
    int status = 200;
    std::string body = {};
    bool stall = false;  // send nothing at all until the server stops
  };

  LoopbackAdServer();

  // The base address the connector is given ("https://127.0.0.1:<port>/").
  std::string serviceUrl() const { return http.url("/"); }
  std::string url(const std::string& path) const { return http.url(path); }
  static std::string StorePage(const std::string& appId);

  void ScriptQueue(std::vector<Reply> replies);
  // The body of a queue answer for `appId` with `units`; it also serves every file it names.
  std::string Answer(const std::string& appId, const AdServerUnits& units);

  LoopbackServer http{{.tls = true, .trusted = true}};

 private:
  void ServeOffer(const AdServerOffer& offer);

  std::mutex mutex_;
  std::vector<Reply> replies_;  // guarded by mutex_
  std::size_t answered_ = 0;    // guarded by mutex_
};

}  // namespace testing_support
