#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform::standins {

// The hosts of the publisher's ad server and of its content-delivery network.
inline constexpr const char* kAdServerHost = "ads.tessarin.example";
inline constexpr const char* kContentHost = "cdn.tessarin.example";

// What the stand-in was asked for since it started.
struct AdServerTraffic {
  int queueRequests = 0;
  int displayEvents = 0;
  int impressions = 0;
  int clicks = 0;
  int files = 0;
};

// The publisher's cross-promotion ad server as a run on this machine meets it: an HTTPS server
// on a loopback port to which every HttpClient of the process is routed for kAdServerHost and
// kContentHost (LoopbackHosts), with a fresh certificate for both names that the clients trust
// while the stand-in lives. It serves the promoted apps of a catalogue folder
// (content/AdServer/catalogue.json with their pages, images and clips):
// - POST "/api/queue": the asking app's queue per unit ("banner", "video", "interstitial",
//   "rewarded"), every other catalogued app that offers the unit; 204 when no unit asked for
//   has an offer; 400 for a body that is not a queue request.
// - POST "/api/event": 200 for a JSON event, 400 otherwise.
// - GET "/click/<app>": 302 to the app's store page; GET "/impression/<app>": 200.
// - GET "/crosspromo/<file>": a file of the catalogue folder (pages, images, clips only).
// Requests are answered on the server's own threads. Throws std::runtime_error when the
// catalogue cannot be read or the server cannot listen.
class AdServerStandIn {
 public:
  // Reads the catalogue and starts serving at once; the destructor removes the routes, then stops
  // the server.
  explicit AdServerStandIn(std::filesystem::path catalogueFolder = DefaultCatalogueFolder());
  ~AdServerStandIn();
  AdServerStandIn(const AdServerStandIn&) = delete;
  AdServerStandIn& operator=(const AdServerStandIn&) = delete;

  // "AdServer" in the application's content folder.
  static std::filesystem::path DefaultCatalogueFolder();
  // The store page a click leads to.
  static std::string StorePage(const std::string& appId);

  // The loopback port it listens on, and a copy of the traffic so far (any thread).
  int port() const;
  AdServerTraffic traffic() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::standins
