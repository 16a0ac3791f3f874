/*
 * Stands in for an ad server on top of the loopback HTTP server: the constructor registers the
 * fixed routes, and the queue route answers from a script guarded by a mutex. Answer builds the
 * JSON body of one queue reply and, while doing so, registers the routes its links point to. A
 * test therefore builds a body with Answer, passes it to ScriptQueue and then lets the client ask.
 * The mutex covers only the script and its position; the routes are kept by the server underneath.
 */
#include "tests/support/loopback_ad_server.h"

#include <nlohmann/json.hpp>

namespace testing_support {

namespace {

using nlohmann::json;

}  // namespace

LoopbackAdServer::LoopbackAdServer() {
  http.Handle(QueuePath, [this](const httplib::Request&, httplib::Response& response) {
    // Stands when no script has been set or an empty one was given.
    Reply reply{404, "no reply scripted"};
    {
      std::lock_guard lock(mutex_);
      // The counter runs on past the end and the index is clamped: with two replies, the third
      // request has answered_ at 2 and takes index 1, the second reply again.
      if (!replies_.empty()) reply = replies_[std::min(answered_++, replies_.size() - 1)];
    }
    if (reply.stall) {
      // Holds the request before any status is sent, for five minutes at most; the server's stop
      // ends the wait early. The script's lock is already released, so other queue requests go on
      // meanwhile.
      http.Pause(std::chrono::minutes(5));
      return;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  });
  http.Respond(EventPath, 200, "{}", "application/json");
  for (const char* unit : {"banner", "interstitial", "rewarded"}) {
    http.Respond(std::string("/pages/") + unit + ".html",
                 200, std::string("<html><body><video id='main_video' src='$asset_path_0$'></video></body></html>"),
                 "text/html");
  }
}

std::string LoopbackAdServer::StorePage(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId;
}

void LoopbackAdServer::ScriptQueue(std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  replies_ = std::move(replies);
  // The new script starts at its first reply, however many requests the former one answered.
  answered_ = 0;
}

// Registering an app again, as when it appears in two units, just replaces its routes with equal
// ones.
void LoopbackAdServer::ServeOffer(const AdServerOffer& offer) {
  http.Respond("/clips/" + offer.appId + ".mp4", 200, "clip of " + offer.appId, "video/mp4");
  http.Respond("/images/" + offer.appId + ".png", 200, "image of " + offer.appId, "image/png");
  http.Respond("/images/" + offer.appId + "-ipad.png", 200, "large image of " + offer.appId, "image/png");
  http.Redirect("/click/" + offer.appId, StorePage(offer.appId), 302);
  http.Respond("/impression/" + offer.appId, 200, "");
}

std::string LoopbackAdServer::Answer(const std::string& appId, const AdServerUnits& units) {
  const auto element = [this](const AdServerOffer& offer, json assets) {
    ServeOffer(offer);
    json entry = {{"app_id", offer.appId},
                  {"app_store_product_page_id", "page-" + offer.appId},
                  {"alternative_click_url", nullptr},
                  {"app_name", "Game " + offer.appId},
                  {"click_url", url("/click/" + offer.appId)},
                  {"app_type", "game"},
                  {"assets", std::move(assets)}};
    // Without the flag the key is missing altogether, not null.
    if (offer.withImpressionUrl) entry["impression_url"] = url("/impression/" + offer.appId);
    return entry;
  };
  const auto fullScreen = [&](const std::vector<AdServerOffer>& offers, const std::string& unit) {
    json list = json::array();
    for (const AdServerOffer& offer : offers) {
      json assets = {{"video", url("/clips/" + offer.appId + ".mp4")}};
      // The unit's name picks the page, so it must be one the constructor registered.
      if (offer.withHostPage) assets["html"] = url("/pages/" + unit + ".html");
      list.push_back(element(offer, std::move(assets)));
    }
    return list;
  };
  json adUnits = json::object();
  // An empty list still yields the key with an empty array; only an unset unit drops the key.
  if (units.banner) {
    json list = json::array();
    for (const AdServerOffer& offer : *units.banner) {
      list.push_back(element(offer, {{"standard", url("/images/" + offer.appId + ".png")},
                                     {"ipad", url("/images/" + offer.appId + "-ipad.png")}}));
    }
    adUnits["banner"] = std::move(list);
  }
  if (units.video) {
    json list = json::array();
    for (const AdServerOffer& offer : *units.video) {
      list.push_back(element(offer, {{"video", url("/clips/" + offer.appId + ".mp4")}}));
    }
    adUnits["video"] = std::move(list);
  }
  if (units.interstitial) adUnits["interstitial"] = fullScreen(*units.interstitial, "interstitial");
  if (units.rewarded) adUnits["rewarded"] = fullScreen(*units.rewarded, "rewarded");
  return json{{"app", appId}, {"ad_units", std::move(adUnits)}}.dump();
}

}  // namespace testing_support
