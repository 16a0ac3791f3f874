#include "platform/standins/ad_server_stand_in.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "platform/standins/loopback_tls_server.h"

namespace platform::standins {

namespace {

using nlohmann::json;

constexpr const char* kCatalogueFile = "catalogue.json";
constexpr const char* kFilesPrefix = "/crosspromo/";
constexpr const char* kUnits[] = {"banner", "video", "interstitial", "rewarded"};

// One promoted app of the catalogue.
struct CatalogueApp {
  std::string appId;
  std::string name;
  std::string type;
  std::string clip;          // file of the catalogue folder
  std::string banner;        // file of the catalogue folder
  std::string tabletBanner;  // file of the catalogue folder
  std::vector<std::string> units;
  bool tracksImpressions = true;  // whether its offers carry an impression address
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("the ad server stand-in cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<CatalogueApp> ReadCatalogue(const std::filesystem::path& folder) {
  const json catalogue = json::parse(ReadFile(folder / kCatalogueFile), nullptr, false);
  if (!catalogue.is_object() || !catalogue.contains("apps") || !catalogue["apps"].is_array()) {
    throw std::runtime_error("the ad server stand-in's catalogue has no list of apps");
  }
  std::vector<CatalogueApp> apps;
  for (const json& entry : catalogue["apps"]) {
    try {
      apps.push_back({entry.at("app_id").get<std::string>(), entry.at("app_name").get<std::string>(),
                      entry.at("app_type").get<std::string>(), entry.at("clip").get<std::string>(),
                      entry.at("banner").get<std::string>(), entry.at("tablet_banner").get<std::string>(),
                      entry.at("units").get<std::vector<std::string>>(), entry.value("impression_url", true)});
    } catch (const json::exception& error) {
      throw std::runtime_error(std::string("the ad server stand-in's catalogue has a broken app: ") + error.what());
    }
  }
  return apps;
}

std::string ContentTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html";
  if (extension == ".png") return "image/png";
  if (extension == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

std::string AdServerUrl(const std::string& path) { return std::string("https://") + kAdServerHost + path; }
std::string ContentUrl(const std::string& file) { return std::string("https://") + kContentHost + kFilesPrefix + file; }

}  // namespace

struct AdServerStandIn::State {
  std::filesystem::path folder;
  std::vector<CatalogueApp> apps;
  std::atomic<int> queueRequests{0}, displayEvents{0}, impressions{0}, clicks{0}, files{0};
  // Last: stopped first, while the handlers' state is still there.
  LoopbackTlsServer tls{{kAdServerHost, kContentHost}, "the ad server stand-in"};

  json Element(const CatalogueApp& app, const std::string& unit) const {
    json assets;
    if (unit == "banner") {
      assets = {{"standard", ContentUrl(app.banner)}, {"ipad", ContentUrl(app.tabletBanner)}};
    } else if (unit == "video") {
      assets = {{"video", ContentUrl(app.clip)}};
    } else {
      assets = {{"html", ContentUrl("pages/" + unit + ".html")}, {"video", ContentUrl(app.clip)}};
    }
    json element = {{"app_id", app.appId},
                    {"app_store_product_page_id", ""},
                    {"app_name", app.name},
                    {"click_url", AdServerUrl("/click/" + app.appId + "?unit=" + unit)},
                    {"app_type", app.type},
                    {"assets", std::move(assets)}};
    if (app.tracksImpressions) element["impression_url"] = AdServerUrl("/impression/" + app.appId + "?unit=" + unit);
    return element;
  }

  void Queue(const httplib::Request& request, httplib::Response& response) {
    ++queueRequests;
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("app_id") || !body["app_id"].is_string() ||
        body["app_id"].get<std::string>().empty() || !body.contains("ad_units") || !body["ad_units"].is_array()) {
      response.status = 400;
      response.set_content(R"({"error":"a queue request names its app and its ad units"})", "application/json");
      return;
    }
    const std::string asking = body["app_id"].get<std::string>();
    json units = json::object();
    bool anyOffer = false;
    for (const char* unit : kUnits) {
      if (std::find(body["ad_units"].begin(), body["ad_units"].end(), unit) == body["ad_units"].end()) continue;
      json list = json::array();
      for (const CatalogueApp& app : apps) {
        if (app.appId == asking || std::find(app.units.begin(), app.units.end(), unit) == app.units.end()) continue;
        list.push_back(Element(app, unit));
      }
      anyOffer = anyOffer || !list.empty();
      units[unit] = std::move(list);
    }
    if (!anyOffer) {
      response.status = 204;
      return;
    }
    response.set_content(json{{"app", asking}, {"ad_units", std::move(units)}}.dump(), "application/json");
  }

  void Event(const httplib::Request& request, httplib::Response& response) {
    const json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("event_type") || !body["event_type"].is_string()) {
      response.status = 400;
      response.set_content(R"({"error":"an event names its type"})", "application/json");
      return;
    }
    if (body["event_type"] == "display") ++displayEvents;
    response.set_content("{}", "application/json");
  }

  void File(const std::string& relative, httplib::Response& response) {
    // Only plain names below the folder: no parent steps, no absolute or hidden parts.
    const std::filesystem::path path(relative);
    bool plain = !relative.empty() && path.is_relative();
    for (const auto& part : path) plain = plain && !part.empty() && part.string().front() != '.';
    std::error_code error;
    const std::filesystem::path file = folder / path;
    if (!plain || !std::filesystem::is_regular_file(file, error) || relative == kCatalogueFile) {
      response.status = 404;
      return;
    }
    ++files;
    response.set_content(ReadFile(file), ContentTypeOf(file));
  }
};

AdServerStandIn::AdServerStandIn(std::filesystem::path catalogueFolder) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.folder = std::move(catalogueFolder);
  s.apps = ReadCatalogue(s.folder);

  httplib::Server& server = s.tls.server();
  server.Post("/api/queue", [&s](const httplib::Request& q, httplib::Response& r) { s.Queue(q, r); });
  server.Post("/api/event", [&s](const httplib::Request& q, httplib::Response& r) { s.Event(q, r); });
  server.Get(R"(/click/([^/]+))", [&s](const httplib::Request& q, httplib::Response& r) {
    ++s.clicks;
    r.set_redirect(StorePage(q.matches[1]), 302);
  });
  server.Get(R"(/impression/([^/]+))", [&s](const httplib::Request&, httplib::Response& r) {
    ++s.impressions;
    r.status = 200;
  });
  server.Get(R"(/crosspromo/(.+))", [&s](const httplib::Request& q, httplib::Response& r) { s.File(q.matches[1], r); });

  s.tls.Start();
}

AdServerStandIn::~AdServerStandIn() = default;

std::filesystem::path AdServerStandIn::DefaultCatalogueFolder() { return engine::Application::contentPath() / "AdServer"; }

std::string AdServerStandIn::StorePage(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId + "&referrer=utm_source%3Dcrosspromo";
}

int AdServerStandIn::port() const { return state_->tls.port(); }

AdServerTraffic AdServerStandIn::traffic() const {
  const State& s = *state_;
  return {s.queueRequests.load(), s.displayEvents.load(), s.impressions.load(), s.clicks.load(), s.files.load()};
}

}  // namespace platform::standins
