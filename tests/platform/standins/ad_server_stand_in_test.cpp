#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/standins/ad_server_stand_in.h"
#include "tests/platform/net/http_client_fixture.h"

namespace {

using namespace net_testing;
using nlohmann::json;
using platform::standins::AdServerStandIn;

// The stand-in on the game's catalogue, reached by the publisher's host names.
class AdServerStandInTest : public HttpClientTest {
 protected:
  HttpResponse Post(const std::string& path, const std::string& body) {
    return Fetch({.method = HttpMethod::Post,
                  .url = std::string("https://") + platform::standins::kAdServerHost + path,
                  .headers = {{"Content-Type", "application/json"}},
                  .body = body});
  }
  // Redirects are not followed, so that a click's 302 and its Location header can be checked
  // without going on to the store.
  HttpResponse Get(const std::string& host, const std::string& path) {
    return Fetch({.url = "https://" + host + path, .followRedirects = false});
  }
  static std::string FileText(const std::string& relative) {
    std::ifstream file(AdServerStandIn::DefaultCatalogueFolder() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  AdServerStandIn standIn;
};

TEST_F(AdServerStandInTest, AQueueRequestGetsTheOtherCataloguedAppsOfEachUnitAskedFor) {
  const HttpResponse response =
      Post("/api/queue", R"({"idfa":"00000000-0000-0000-0000-000000000000","idfv":null,"app_id":"com.tessarin.skyletters",)"
                         R"("device_region":"US","device_language":"en","ad_units":["banner","rewarded"]})");
  // Stops here on failure, because the body parsed next would not be the expected JSON.
  ASSERT_TRUE(response.succeeded()) << response.error;
  const json answer = json::parse(response.body);
  EXPECT_EQ(answer["app"], "com.tessarin.skyletters");
  EXPECT_FALSE(answer["ad_units"].contains("interstitial")) << "not asked for";
  std::vector<std::string> rewarded;
  for (const json& element : answer["ad_units"]["rewarded"]) rewarded.push_back(element["app_id"]);
  // The comparison is of whole vectors, so the order of the offers counts too: element 0 below is
  // the garden match app and element 1 the tiny harbor app.
  EXPECT_EQ(rewarded, (std::vector<std::string>{"com.tessarin.gardenmatch", "com.tessarin.tinyharbor"}))
      << "every app but the asking one";
  const json& first = answer["ad_units"]["rewarded"][0];
  EXPECT_EQ(first["assets"]["html"], "https://cdn.tessarin.example/crosspromo/pages/rewarded.html");
  EXPECT_EQ(first["assets"]["video"], "https://cdn.tessarin.example/crosspromo/clips/garden_match.mp4");
  EXPECT_EQ(first["click_url"], "https://ads.tessarin.example/click/com.tessarin.gardenmatch?unit=rewarded");
  EXPECT_EQ(first["impression_url"], "https://ads.tessarin.example/impression/com.tessarin.gardenmatch?unit=rewarded");
  EXPECT_FALSE(answer["ad_units"]["rewarded"][1].contains("impression_url")) << "this app's offers post display events";
  EXPECT_EQ(answer["ad_units"]["banner"][0]["assets"]["standard"],
            "https://cdn.tessarin.example/crosspromo/images/garden_match.png");

  // What is not a queue request is refused; a unit without offers gets no content.
  EXPECT_EQ(Post("/api/queue", "not json").status, 400);
  // An empty app id is refused with 400 even though its unit is a known one. The next request has
  // a usable id but a unit with no offers, which is a 204 and not an error.
  EXPECT_EQ(Post("/api/queue", R"({"app_id":"","ad_units":["banner"]})").status, 400);
  EXPECT_EQ(Post("/api/queue", R"({"app_id":"com.example","ad_units":["nothing"]})").status, 204);
  EXPECT_EQ(Post("/api/event", R"({"event_type":"display","placement_name":"rewarded"})").status, 200);
  EXPECT_EQ(Post("/api/event", "[]").status, 400);
  // Refused requests count as well: one answered with offers, two with 400 and one with 204 make
  // 4.
  EXPECT_EQ(standIn.traffic().queueRequests, 4);
  // Of the two event posts only the display event counts; the empty array was refused.
  EXPECT_EQ(standIn.traffic().displayEvents, 1);
}

TEST_F(AdServerStandInTest, ItServesTheCatalogueFilesAndLeadsClicksToTheStore) {
  const HttpResponse clip = Get(platform::standins::kContentHost, "/crosspromo/clips/tiny_harbor.mp4");
  ASSERT_TRUE(clip.succeeded()) << clip.error;
  EXPECT_EQ(clip.body, FileText("clips/tiny_harbor.mp4"));
  EXPECT_EQ(clip.headers.Get("Content-Type"), "video/mp4");
  // None of these may be served: the catalogue's own description, paths that climb out of the
  // folder, a hidden name, a missing clip and a doubled slash. All get the same 404.
  for (const char* path : {"/crosspromo/catalogue.json", "/crosspromo/../Core/config.json", "/crosspromo/pages/../../x",
                           "/crosspromo/.hidden", "/crosspromo/clips/none.mp4", "/crosspromo//etc/passwd"}) {
    EXPECT_EQ(Get(platform::standins::kContentHost, path).status, 404) << path;
  }
  // Only the clip counts as a file served; the six 404 answers leave the counter at 1.
  EXPECT_EQ(standIn.traffic().files, 1);

  const HttpResponse click = Get(platform::standins::kAdServerHost, "/click/com.tessarin.gardenmatch?unit=banner");
  EXPECT_EQ(click.status, 302);
  EXPECT_EQ(click.headers.Get("Location"), AdServerStandIn::StorePage("com.tessarin.gardenmatch"));
  EXPECT_EQ(Get(platform::standins::kAdServerHost, "/impression/com.tessarin.gardenmatch").status, 200);
  EXPECT_EQ(standIn.traffic().clicks, 1);
  EXPECT_EQ(standIn.traffic().impressions, 1);
}

class AdServerStandInLifetimeTest : public HttpClientTest {};

TEST_F(AdServerStandInLifetimeTest, ThePublishersHostsAreReachedOnlyWhileTheStandInLives) {
  const auto fetch = [this] {
    // The timeout of three seconds bounds the second call, which is expected to get no answer.
    return Fetch({.url = "https://ads.tessarin.example/impression/x", .timeout = std::chrono::seconds(3)});
  };
  {
    AdServerStandIn standIn;
    EXPECT_TRUE(fetch().succeeded());
  }
  const HttpResponse after = fetch();
  EXPECT_FALSE(after.completed()) << "the name is no longer routed to this machine";
}

}  // namespace
