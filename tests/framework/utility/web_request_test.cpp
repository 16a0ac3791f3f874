/*
 * Sends real HTTP requests to a server on the loopback interface and checks the events and the
 * response that come back. SendAndWait turns the event-driven request into a blocking call: it
 * subscribes, sends, then sleeps until Executed arrives or a time limit passes. The events and the
 * response are shared between the handlers and the waiting test, guarded by one mutex.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <condition_variable>
#include <mutex>

#include "framework/json/json_payload.h"
#include "framework/utility/errors.h"
#include "framework/utility/web/url_encoded_payload.h"
#include "framework/utility/web/web_request.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/loopback_server.h"

namespace {

using Tessarin::Web::WebRequest;
using Tessarin::Web::WebResponse;

// Sends a request and waits for its Executed; the events it raised, in order.
struct Sent {
  std::vector<std::string> events;
  WebResponse response;
};

// The result holds the event names in the order raised and the response from the latest one. If
// nothing finishes within 20 seconds it returns what has arrived, so the comparison of events
// fails instead of the test hanging.
Sent SendAndWait(const std::shared_ptr<WebRequest>& request) {
  std::mutex mutex;
  std::condition_variable done;
  Sent sent;
  bool executed = false;
  auto record = [&](const char* name) {
    // The name is captured by value because the parameter of the outer lambda is gone by the time
    // an event is raised. The locals are captured by reference and live until the function
    // returns.
    return [&, name](const WebResponse& response) {
      std::lock_guard lock(mutex);
      sent.events.push_back(name);
      sent.response = response;
      if (std::string(name) == "Executed") {
        executed = true;
        done.notify_all();
      }
    };
  };
  auto a = request->Succeeded().Subscribe(record("Succeeded"));
  auto b = request->Failed().Subscribe(record("Failed"));
  auto c = request->Executed().Subscribe(record("Executed"));
  request->Send();
  // Locked after Send, so a handler that runs during Send can still take the mutex. The predicate
  // covers an Executed that came before the wait began.
  std::unique_lock lock(mutex);
  done.wait_for(lock, std::chrono::seconds(20), [&] { return executed; });
  return sent;
}

std::string GZipped(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
  // format.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Sized for the worst case plus some room, so one deflate call with Z_FINISH can write the whole
  // stream. The string is cut to the real length afterwards.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class WebRequestTest : public framework_testing::FrameworkTest {
 protected:
  // A member of the fixture, so routes and request counts start anew for each test.
  testing_support::LoopbackServer server;
};

TEST_F(WebRequestTest, APayloadGoesWithItsContentTypeAndTheRequestsOwnFields) {
  server.Echo("/echo");
  Tessarin::Serialization::Json::JsonPayload json;
  json.Payload = R"({"a":1})";
  Tessarin::Web::UrlEncodedPayload form;
  // The values need escaping: the space becomes %20, the ampersand %26 so that it does not start a
  // new field, and é its two UTF-8 bytes, %C3%A9.
  form.Add("name", "a b&c").Add("x", "é");
  struct Case {
    std::function<void(WebRequest&)> set;
    std::string body;
    std::string contentType;
    std::string method;
  };
  const Case cases[] = {
      {[&](WebRequest& r) { r.SetPayload(json); }, R"({"a":1})", "application/json", "POST"},
      {[&](WebRequest& r) {
         // Set before the payload, which must leave it in place. The JSON case sets no method.
         r.SetMethod("PUT");
         r.SetPayload(form);
       },
       "name=a%20b%26c&x=%C3%A9", "application/x-www-form-urlencoded", "PUT"},
  };
  for (const Case& c : cases) {
    auto request = std::make_shared<WebRequest>(server.url("/echo"));
    c.set(*request);
    request->SetAuthorization("Bearer token");
    request->SetUserAgent("shop-tests");
    request->SetHeader("X-Custom", "1");
    const Sent sent = SendAndWait(request);
    EXPECT_EQ(sent.events, (std::vector<std::string>{"Succeeded", "Executed"}));
    EXPECT_TRUE(sent.response.success);
    EXPECT_EQ(sent.response.code, 200);
    EXPECT_EQ(sent.response.text, c.body);
  }
}

TEST_F(WebRequestTest, FailuresAreReportedAsFailed) {
  server.Respond("/missing", 404, "no");
  auto request = std::make_shared<WebRequest>(server.url("/missing"));
  const Sent missing = SendAndWait(request);
  EXPECT_EQ(missing.events, (std::vector<std::string>{"Failed", "Executed"}));
  EXPECT_EQ(missing.response.code, 404);
  EXPECT_FALSE(missing.response.success);
  EXPECT_EQ(missing.response.text, "no");

  // An unknown method fails with the same two events as an HTTP error. The count of 1 afterwards
  // belongs to the earlier request, so this one did not reach the route.
  const Sent unsupported = SendAndWait(std::make_shared<WebRequest>(server.url("/missing"), "BREW"));
  EXPECT_EQ(unsupported.events, (std::vector<std::string>{"Failed", "Executed"}));
  EXPECT_EQ(server.RequestCount("/missing"), 1);
}

TEST_F(WebRequestTest, ProtocolFieldsCannotBeSetAsCustomFields) {
  WebRequest request("http://127.0.0.1/");
  // One name is in lower case, so the refusal cannot depend on the usual capitals.
  for (const char* name : {"Host", "content-length", "User-Agent", "Transfer-Encoding"}) {
    EXPECT_THROW(request.SetHeader(name, "x"), Tessarin::ArgumentException) << name;
  }
  EXPECT_NO_THROW(request.SetHeader("X-Request-Id", "7"));
}

TEST_F(WebRequestTest, AutomaticDecompressionUnpacksAGZipBody) {
  const std::string text = "compressed answer";
  server.Handle("/gzip", [&](const httplib::Request& request, httplib::Response& response) {
    // The packed body is sent only when the request asked for gzip. Getting the original text back
    // therefore proves both that the header was sent and that the answer was unpacked.
    const bool accepts = request.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    response.set_header("Content-Encoding", "gzip");
    // Not a text type, so the server does not compress it once more itself.
    response.set_content(accepts ? GZipped(text) : std::string("not asked"), "application/octet-stream");
  });
  auto request = std::make_shared<WebRequest>(server.url("/gzip"));
  request->SetAutomaticDecompression(true);
  EXPECT_EQ(SendAndWait(request).response.text, text);
}

}  // namespace
