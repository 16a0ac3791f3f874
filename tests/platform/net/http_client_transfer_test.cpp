/*
 * Runs transfers through the HTTP client whose bytes stall, trickle in or go to a file. A test
 * gives the fixture's server a route, lets Fetch carry out the request, and compares the response
 * with what the route was told to send. Where progress matters, a ProgressLog hands its recorder
 * to Fetch and is read after Fetch has returned. Download tests write into a TempDir of their own
 * and read the file back.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/net/http_client_fixture.h"
#include "tests/support/temp_dir.h"

namespace net_testing {
namespace {

// A file that cannot be opened reads as no characters at all, so "" stands for a missing file as
// well as for an empty one.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checks the progress calls of a finished transfer of `total` bytes: each one reports new bytes,
// all on one thread that is not the test's.
void ExpectProgressOnlyOnBytes(const std::vector<ProgressLog::Call>& calls, std::uint64_t total) {
  // An assertion, as front() and back() below need at least one call. It leaves only this helper;
  // the calling test goes on.
  ASSERT_FALSE(calls.empty());
  // Starting from 0 makes a first call that reports 0 bytes fail too.
  std::uint64_t previous = 0;
  for (const auto& call : calls) {
    EXPECT_GT(call.received, previous) << "a progress call without new bytes";
    EXPECT_EQ(call.total, total);
    EXPECT_EQ(call.thread, calls.front().thread);
    previous = call.received;
  }
  EXPECT_EQ(calls.back().received, total);
  EXPECT_NE(calls.front().thread, std::this_thread::get_id());
}

TEST_F(HttpClientTest, AStalledResponseEndsAsTimedOut) {
  // The last argument is the announced length: "ab" arrives, the other 98 bytes never do.
  server.Stall("/stall", "ab", 100);
  // Each case sets one limit and leaves the other at 0ms, which has to mean "no limit": a transfer
  // cut off at once would have neither status nor body.
  struct Case {
    const char* what;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds inactivityTimeout;
  };
  // Generous limits: the header fields must arrive before them even on a loaded machine.
  const Case cases[] = {{"inactivity time-out", 0ms, 1000ms}, {"total time-out", 1000ms, 0ms}};
  for (const Case& c : cases) {
    const HttpResponse response = Fetch(
        {.url = server.url("/stall"), .timeout = c.timeout, .inactivityTimeout = c.inactivityTimeout});

    EXPECT_EQ(response.outcome, HttpOutcome::TimedOut) << c.what;
    EXPECT_EQ(response.status, 200) << c.what;  // the header fields had arrived
    // What arrived before the limit struck stays in the body.
    EXPECT_EQ(response.body, "ab") << c.what;
    EXPECT_FALSE(response.error.empty()) << c.what;
  }
}

TEST_F(HttpClientTest, ProgressStaysSilentWhileNoBytesArrive) {
  server.Stall("/stall", "abc", 100);
  ProgressLog progress;

  // Long enough for libcurl's own periodic progress calls, none of which may come through.
  const HttpResponse response =
      Fetch({.url = server.url("/stall"), .inactivityTimeout = 1500ms}, progress.Recorder());

  EXPECT_EQ(response.outcome, HttpOutcome::TimedOut);
  const auto calls = progress.calls();
  ASSERT_FALSE(calls.empty());
  // Each call must bring at least one new byte, so "abc" allows three calls at most, however the
  // bytes are split.
  EXPECT_LE(calls.size(), 3u);
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].received, calls[i - 1].received);
  EXPECT_EQ(calls.back().received, 3u);
  // The total is the announced length, not what came: 3 of 100.
  EXPECT_EQ(calls.back().total, 100u);
}

TEST_F(HttpClientTest, ATrickleThatKeepsSendingOutlastsItsInactivityTimeout) {
  const std::string body = "0123456789abcdefghij";
  server.Trickle("/slow", body, 2, 100ms);  // ten pieces, about a second in all
  ProgressLog progress;

  const HttpResponse response =
      Fetch({.url = server.url("/slow"), .inactivityTimeout = 1500ms}, progress.Recorder());

  EXPECT_EQ(response.outcome, HttpOutcome::Completed) << response.error;
  EXPECT_EQ(response.body, body);
  ExpectProgressOnlyOnBytes(progress.calls(), body.size());
}

TEST_F(HttpClientTest, ADownloadWritesTheBodyToItsFile) {
  testing_support::TempDir dir;
  std::string image(200'000, '\0');
  // Runs through the byte values 0 to 250 and repeats after 251 bytes (i = 36 gives 252 % 251 =
  // 1). Zero bytes and line ends are among them, so code that treats the body as text would spoil
  // the comparison.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7 % 251);
  server.Respond("/banner.png", 200, image, "image/png");
  ProgressLog progress;

  const HttpResponse response =
      Fetch({.url = server.url("/banner.png"), .destination = dir.path() / "banner.png"}, progress.Recorder());

  EXPECT_TRUE(response.succeeded()) << response.error;
  EXPECT_EQ(response.headers.Get("Content-Type"), "image/png");
  // With a destination the bytes go to the file alone; bytesReceived still counts all 200,000.
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(response.bytesReceived, image.size());
  EXPECT_EQ(ReadFile(dir.path() / "banner.png"), image);
  ExpectProgressOnlyOnBytes(progress.calls(), image.size());
}

TEST_F(HttpClientTest, ADownloadAnsweredWithAnErrorKeepsThatBodyOutOfTheFile) {
  testing_support::TempDir dir;
  server.Respond("/missing.png", 404, "no such asset");

  const HttpResponse response =
      Fetch({.url = server.url("/missing.png"), .destination = dir.path() / "missing.png"});

  EXPECT_EQ(response.outcome, HttpOutcome::Completed);
  EXPECT_EQ(response.status, 404);
  // Only the body of a successful answer belongs in the file. The error text stays in the
  // response, where the caller can read it.
  EXPECT_EQ(response.body, "no such asset");
  EXPECT_EQ(ReadFile(dir.path() / "missing.png"), "");
}

TEST_F(HttpClientTest, ADownloadThatCannotBeWrittenFailsWithTheSystemError) {
  testing_support::TempDir dir;
  server.Respond("/asset.bin", 200, std::string(50'000, 'x'));
  // requestsMade tells when the failure must show: a destination that cannot be opened fails
  // before the server is asked (0), while /dev/full opens and then refuses the written bytes with
  // ENOSPC, after one request.
  struct Case {
    const char* what;
    std::filesystem::path destination;
    int error;
    int requestsMade;
  };
  const Case cases[] = {
      {"missing folder", dir.path() / "no" / "such" / "asset.bin", ENOENT, 0},
      {"a folder", dir.path(), EISDIR, 0},
      {"full device", "/dev/full", ENOSPC, 1},
  };
  for (const Case& c : cases) {
    // The server's count runs on through the cases, so each one looks at the difference.
    const int before = server.RequestCount("/asset.bin");

    const HttpResponse response = Fetch({.url = server.url("/asset.bin"), .destination = c.destination});

    EXPECT_EQ(response.outcome, HttpOutcome::FileError) << c.what;
    EXPECT_EQ(response.fileError.value(), c.error) << c.what << ": " << response.fileError.message();
    EXPECT_NE(response.error.find(c.destination.string()), std::string::npos) << response.error;
    EXPECT_EQ(server.RequestCount("/asset.bin") - before, c.requestsMade) << c.what;
  }
}

}  // namespace
}  // namespace net_testing
