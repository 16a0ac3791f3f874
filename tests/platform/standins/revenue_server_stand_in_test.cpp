#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/standins/revenue_server_stand_in.h"
#include "tests/platform/net/http_client_fixture.h"

namespace {

using namespace net_testing;

constexpr const char* kHost = "revenue.stand-in.example";
constexpr const char* kUpload = R"({"ad_mediation":"IronSource","app_id":"shop","appsflyer_id":"af","server_version":"v1",
  "event_timestamp":"1","request_timestamp":"2","revenue":0.25})";

class RevenueServerStandInTest : public HttpClientTest {
 protected:
  // The name given here is the one the uploads are addressed to, through baseAddress().
  platform::standins::RevenueServerStandIn standIn{kHost};
};

TEST_F(RevenueServerStandInTest, ItStoresWellFormedUploadsByItsHostNameAndRefusesTheRest) {
  EXPECT_EQ(standIn.baseAddress(), std::string("https://") + kHost);
  const struct {
    const char* path;
    std::string body;
    int status;
    const char* answer;
  } cases[] = {
      {"/send-data/ironsource/v1", kUpload, 200, "ok"},
      {"/send-data/v1", kUpload, 200, "ok"},
      {"/send-data/ironsource/v1", R"({"ad_mediation":"IronSource"})", 400, "error"},
      {"/send-data/ironsource/v1", "[", 400, "error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const HttpResponse response = Fetch({.method = HttpMethod::Post,
                                         .url = standIn.baseAddress() + c.path,
                                         .headers = {{"Content-Type", "application/json"}},
                                         .body = c.body});
    // Stops the test if no reply came, since the body would then not parse as JSON.
    ASSERT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(nlohmann::json::parse(response.body).value("status", ""), c.answer);
  }
  const auto traffic = standIn.traffic();
  // Both upload paths feed the same totals: 0.25 twice is 0.5. The incomplete upload and the
  // broken JSON make the 2 refused and add no revenue.
  EXPECT_EQ(traffic.impressions, 2);
  EXPECT_DOUBLE_EQ(traffic.revenue, 0.5);
  EXPECT_EQ(traffic.refused, 2);
}

}  // namespace
