/*
 * Runs the HTTP client against servers on the local machine and checks both what the caller gets
 * back and what the servers saw. Requests start asynchronously and their outcomes are collected by
 * name, so a test waits for the expected number before it reads them. Responses with any status,
 * transport failures and requests refused before sending are kept apart as separate outcomes.
 * Where something must not be sent, the server's request count is the proof, because an error
 * alone could also come after the request went out.
 */
#include <filesystem>
#include <fstream>

#include "tests/platform/net/http_client_fixture.h"
#include "platform/net/trusted_certificates.h"
#include "tests/support/closed_loopback_port.h"

namespace net_testing {
namespace {

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
  server.Respond("/greeting", 200, "hello, shop", "text/plain; charset=utf-8", {{"X-Shop-Build", "7"}});

  const HttpResponse response = Fetch({.url = server.url("/greeting")});

  EXPECT_EQ(response.outcome, HttpOutcome::Completed);
  EXPECT_TRUE(response.succeeded());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello, shop");
  // The body "hello, shop" is 11 bytes long.
  EXPECT_EQ(response.bytesReceived, 11u);
  EXPECT_EQ(response.finalUrl, server.url("/greeting"));
  EXPECT_EQ(response.error, "");
  // Header names are matched without regard to case, as HTTP requires.
  for (const char* name : {"Content-Type", "content-type", "CONTENT-TYPE"}) {
    EXPECT_EQ(response.headers.Get(name), "text/plain; charset=utf-8") << name;
  }
  EXPECT_EQ(response.headers.Get("x-shop-build"), "7");
  // A header that is absent gives nullopt, which keeps it distinct from one with an empty value.
  EXPECT_EQ(response.headers.Get("Location"), std::nullopt);
}

TEST_F(HttpClientTest, ErrorStatusesAreResponsesNotTransportErrors) {
  // Completed means that a response arrived, whatever its status. A caller who wants a good status
  // has to ask succeeded(), which is false for these three.
  for (const int status : {404, 500, 503}) {
    const std::string path = "/status/" + std::to_string(status);
    server.Respond(path, status, "status page");

    const HttpResponse response = Fetch({.url = server.url(path)});

    EXPECT_EQ(response.outcome, HttpOutcome::Completed) << status;
    EXPECT_FALSE(response.succeeded()) << status;
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, "status page");
    EXPECT_EQ(response.error, "");
  }
}

TEST_F(HttpClientTest, MethodsSendTheirBodyAndHeaders) {
  server.Echo("/echo");
  struct Case {
    HttpMethod method;
    std::string body;
    std::string contentType;
  };
  // The PUT body is built with an explicit length of 9, because it has a NUL after "bin" and a
  // plain literal would end there. It proves that bodies are sent by length and not as C strings.
  const Case cases[] = {
      {HttpMethod::Post, R"({"revenue":0.25,"currency":"USD"})", "application/json"},
      {HttpMethod::Put, std::string("bin\0ary\r\n", 9), "application/octet-stream"},
      {HttpMethod::Delete, "", "text/plain"},
  };
  for (const Case& c : cases) {
    const HttpResponse response = Fetch({.method = c.method,
                                         .url = server.url("/echo"),
                                         .headers = {{"Content-Type", c.contentType}, {"X-Request-Id", "r-17"}},
                                         .body = c.body});

    const std::string method = platform::ToString(c.method);
    EXPECT_EQ(response.status, 200) << method;
    EXPECT_EQ(response.headers.Get("X-Echo-Method"), method);
    EXPECT_EQ(response.body, c.body) << method;
    EXPECT_EQ(response.headers.Get("X-Echo-Content-Type"), c.contentType) << method;
    EXPECT_EQ(response.headers.Get("X-Echo-X-Request-Id"), "r-17") << method;
    // An Expect header would have the client wait for the server's go-ahead before sending the
    // body, so none may be added.
    EXPECT_FALSE(response.headers.Has("X-Echo-Expect")) << method;
  }
}

TEST_F(HttpClientTest, HeadReturnsTheHeadersOnly) {
  server.Respond("/file", 200, "12345", "image/png");

  const HttpResponse response = Fetch({.method = HttpMethod::Head, .url = server.url("/file")});

  EXPECT_EQ(response.outcome, HttpOutcome::Completed);
  EXPECT_EQ(response.status, 200);
  // The length describes the body a GET would return, so it is 5 even though no body arrives here.
  EXPECT_EQ(response.headers.Get("Content-Length"), "5");
  EXPECT_EQ(response.headers.Get("Content-Type"), "image/png");
  EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, RedirectsAreFollowedOrReportedAsConfigured) {
  server.Respond("/new", 200, "new place");
  struct Case {
    bool clientFollows;
    std::optional<bool> requestFollows;
    int status;
    bool followed;
  };
  // A request's own setting wins over the client's, and nullopt falls back to the client: in the
  // last row the client doesn't follow but the request does, so the redirect is followed.
  const Case cases[] = {
      {true, std::nullopt, 302, true},
      {false, std::nullopt, 302, false},
      {true, false, 301, false},
      {false, true, 301, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "client " << c.clientFollows << ", status " << c.status);
    server.Redirect("/old", server.url("/new"), c.status);
    HttpClient redirectClient({.followRedirects = c.clientFollows});
    // The server is shared by the cases and its count keeps growing, so each case compares with
    // the count taken just before its own request.
    const int before = server.RequestCount("/new");

    const HttpResponse response =
        FetchWith(redirectClient, {.url = server.url("/old"), .followRedirects = c.requestFollows});

    EXPECT_EQ(response.outcome, HttpOutcome::Completed);
    if (c.followed) {
      EXPECT_EQ(response.status, 200);
      EXPECT_EQ(response.body, "new place");
      EXPECT_EQ(response.finalUrl, server.url("/new"));
      EXPECT_FALSE(response.headers.Has("Location"));  // fields of the last response only
      EXPECT_EQ(server.RequestCount("/new"), before + 1);
    } else {
      EXPECT_EQ(response.status, c.status);
      EXPECT_EQ(response.headers.Get("location"), server.url("/new"));
      EXPECT_EQ(response.finalUrl, server.url("/old"));
      EXPECT_EQ(server.RequestCount("/new"), before);
    }
  }
}

TEST_F(HttpClientTest, RedirectsNeverLeaveHttp) {
  testing_support::TempDir dir;
  const auto secret = dir.path() / "secret.txt";
  std::ofstream(secret) << "local secret";
  // The file does exist and can be read, so a client that followed this redirect would return its
  // text in the body.
  server.Redirect("/to-file", "file://" + secret.string());

  const HttpResponse response = Fetch({.url = server.url("/to-file")});

  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  EXPECT_EQ(response.body.find("local secret"), std::string::npos);
}

TEST_F(HttpClientTest, ARefusedConnectionIsATransportError) {
  testing_support::ClosedLoopbackPort closed;

  const HttpResponse response = Fetch({.url = closed.url("/ping")});

  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  // No response came, so there is no status to report and it stays 0; the reason is in error.
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST(HttpClientTlsTest, AnUntrustedCertificateEndsTheRequestBeforeItIsSent) {
  // The server's certificate isn't registered as trusted, so the client has no ground to accept
  // it.
  testing_support::LoopbackServer tlsServer({.tls = true});
  tlsServer.Respond("/secure", 200, "should not arrive");
  HttpClient client;

  Completions completions;
  client.Start({.url = tlsServer.url("/secure")}, completions.For("tls"));
  ASSERT_TRUE(completions.WaitFor(1));
  const HttpResponse response = completions.Of("tls");

  EXPECT_EQ(response.outcome, HttpOutcome::TransportError);
  EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
  EXPECT_EQ(response.body, "");
  // A count of zero shows that the connection ended during the TLS handshake, before the path or
  // headers were sent.
  EXPECT_EQ(tlsServer.RequestCount("/secure"), 0);
}

TEST(HttpClientTlsTest, AnHttpsRequestFollowsHttpsRedirectsButNeverDowngradesToHttp) {
  // The certificate has to be trusted here; otherwise /down would fail on the certificate and say
  // nothing about the downgrade.
  testing_support::LoopbackServer tlsServer({.tls = true, .trusted = true});
  testing_support::LoopbackServer plainServer;
  plainServer.Respond("/plain", 200, "sent in the clear");
  tlsServer.Respond("/secure", 200, "arrived");
  tlsServer.Redirect("/stay", tlsServer.url("/secure"));
  // Any case of the scheme is the same scheme.
  std::string down = plainServer.url("/plain");
  // Only the four letters of the scheme change; the host, port and path stay valid, so a check
  // that compared with lowercase "http" alone would let this through.
  down.replace(0, 4, "HtTp");
  tlsServer.Redirect("/down", down);
  HttpClient client;

  Completions completions;
  client.Start({.url = tlsServer.url("/stay")}, completions.For("stay"));
  client.Start({.url = tlsServer.url("/down")}, completions.For("down"));
  // The two requests may finish in either order, so the test waits for both and then picks each
  // outcome by its name.
  ASSERT_TRUE(completions.WaitFor(2));

  EXPECT_EQ(completions.Of("stay").outcome, HttpOutcome::Completed) << completions.Of("stay").error;
  EXPECT_EQ(completions.Of("stay").body, "arrived");
  const HttpResponse refused = completions.Of("down");
  EXPECT_EQ(refused.outcome, HttpOutcome::TransportError);
  EXPECT_NE(refused.error.find("a downgrade is refused"), std::string::npos) << refused.error;
  EXPECT_EQ(plainServer.RequestCount("/plain"), 0);
}

TEST_F(HttpClientTest, ACertificateIsTrustedOnlyWhileItsTrustLasts) {
  testing_support::LoopbackServer tlsServer({.tls = true});
  testing_support::LoopbackServer otherServer({.tls = true});
  tlsServer.Respond("/secure", 200, "arrived");
  otherServer.Respond("/secure", 200, "should not arrive");
  auto fetch = [this](const std::string& url) { return Fetch({.url = url}); };

  {
    // Trust lasts as long as this object lives, so it needs a named variable: a discarded
    // temporary would end the trust before the first fetch.
    platform::TrustedCertificates::Trust trust =
        platform::TrustedCertificates::Add(tlsServer.certificate().certificatePem());
    const HttpResponse trusted = fetch(tlsServer.url("/secure"));
    EXPECT_TRUE(trusted.succeeded()) << trusted.error;
    EXPECT_EQ(trusted.body, "arrived");
    // The host check still applies, and another self-signed server is still refused.
    EXPECT_EQ(fetch(otherServer.url("/secure")).outcome, HttpOutcome::TransportError);
    const std::string byName = "https://localhost:" + std::to_string(tlsServer.port()) + "/secure";
    EXPECT_TRUE(fetch(byName).succeeded()) << "the certificate names localhost too";
  }
  // The same URL that worked inside the block now fails, because leaving the block destroyed the
  // trust object.
  EXPECT_EQ(fetch(tlsServer.url("/secure")).outcome, HttpOutcome::TransportError);
  // The two requests are the trusted fetch by URL and the one by name. The fetch after the trust
  // ended never got as far as a request.
  EXPECT_EQ(tlsServer.RequestCount("/secure"), 2);
  EXPECT_EQ(otherServer.RequestCount("/secure"), 0);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentAsGivenAreRefusedUnsent) {
  server.Respond("/target", 200, "reached");
  const std::string target = server.url("/target");
  struct Case {
    const char* what;
    HttpRequest request;
  };
  // Where the fault isn't in the URL itself, the row uses the reachable target, so a request that
  // slipped through would be served and counted. The NUL is appended as a one-character string
  // because a literal would be cut off at it.
  const Case cases[] = {
      {"line break in a header value", {.url = target, .headers = {{"X-Note", "a\r\nX-Injected: 1"}}}},
      {"space in a header name", {.url = target, .headers = {{"Bad Name", "v"}}}},
      {"empty header name", {.url = target, .headers = {{"", "v"}}}},
      {"GET with a body", {.url = target, .body = "payload"}},
      {"HEAD with a body", {.method = HttpMethod::Head, .url = target, .body = "payload"}},
      {"NUL inside the URL", {.url = target + std::string(1, '\0') + "tail"}},
      {"empty URL", {.url = ""}},
      {"not a URL", {.url = "http://exa mple.com/"}},
      {"file URL", {.url = "file:///etc/hostname"}},
      {"other protocol", {.url = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/target"}},
  };
  for (const Case& c : cases) {
    const HttpResponse response = Fetch(c.request);
    // InvalidRequest, unlike TransportError, says that the request itself was refused, so sending
    // it again unchanged can't help.
    EXPECT_EQ(response.outcome, HttpOutcome::InvalidRequest) << c.what << ": " << response.error;
    EXPECT_FALSE(response.error.empty()) << c.what;
  }
  // This one check covers the rows that point at the server: none of them may have reached
  // /target, not even with the offending part removed.
  EXPECT_EQ(server.RequestCount("/target"), 0);
}

}  // namespace
}  // namespace net_testing
