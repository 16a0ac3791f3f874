#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/stand_ins/revenue_server_stand_in.h"
#include "tests/platform/net/http_client_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace net_testing;

constexpr const char* kUpload = R"({"ad_mediation":"IronSource","app_id":"shop","appsflyer_id":"af","server_version":"v1",
  "event_timestamp":"1","request_timestamp":"2","revenue":0.25})";

TEST(RevenueServerStandInTest, ItStoresWellFormedUploadsOverTrustedHttpsAndRefusesTheRest) {
  testing_support::TempDir folder;
  platform::RevenueServerStandIn server(folder.path());
  HttpClient trusting({.trustedCertificates = server.certificatePath()});
  HttpClient untrusting;
  const struct {
    const char* name;
    HttpClient& client;
    const char* path;
    std::string body;
    HttpOutcome outcome;
    int status;
    const char* answer;
  } cases[] = {
      {"an upload", trusting, "/send-data/ironsource/v1", kUpload, HttpOutcome::Completed, 200, "ok"},
      {"an upload of an earlier mediation", trusting, "/send-data/v1", kUpload, HttpOutcome::Completed, 200, "ok"},
      {"a field missing", trusting, "/send-data/ironsource/v1", R"({"ad_mediation":"IronSource"})", HttpOutcome::Completed,
       400, "error"},
      {"not JSON", trusting, "/send-data/ironsource/v1", "[", HttpOutcome::Completed, 400, "error"},
      {"a client that does not trust it", untrusting, "/send-data/ironsource/v1", kUpload, HttpOutcome::TransportError, 0,
       nullptr},
  };
  Completions completions;
  for (const auto& c : cases) {
    HttpRequest request{.method = HttpMethod::Post, .url = server.baseAddress() + c.path, .body = c.body};
    request.headers.Add("Content-Type", "application/json");
    c.client.Start(std::move(request), completions.For(c.name));
  }
  // The requests overlap, so no response is read until all five have ended.
  ASSERT_TRUE(completions.WaitFor(std::size(cases)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = completions.Of(c.name);
    EXPECT_EQ(response.outcome, c.outcome);
    EXPECT_EQ(response.status, c.status);
    // A null answer marks the case that gets no reply, where there is no JSON to parse.
    if (c.answer) {
      EXPECT_EQ(nlohmann::json::parse(response.body).value("status", ""), c.answer);
    }
  }
  const auto totals = server.totals();
  // The two accepted uploads of 0.25 make 0.5. The attempt that fails in transport counts nowhere,
  // so refused is 2 and not 3.
  EXPECT_EQ(totals.impressions, 2);
  EXPECT_DOUBLE_EQ(totals.revenue, 0.5);
  EXPECT_EQ(totals.refused, 2);
}

}  // namespace
