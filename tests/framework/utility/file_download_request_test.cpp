/*
 * Runs downloads against a loopback server and checks how each ends: its events, status code,
 * error text, progress and the files left on disk. A test first sets up the server's answer, then
 * builds a request, attaches a Recorder and only then calls StartDownload, since an event raised
 * before the subscription would be lost. Events may come from another thread, so the recorder
 * keeps them under a mutex and the test waits for Executed before it judges the result. The last
 * two tests need no server answer and check plain mappings.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "framework/utility/errors.h"
#include "framework/utility/thread_utility.h"
#include "framework/utility/web/file_download_request.h"
#include "framework/utility/web/file_downloader_status_code.h"
#include "tests/framework/framework_fixture.h"
#include "tests/support/closed_loopback_port.h"
#include "tests/support/loopback_server.h"

namespace {

using Tessarin::Utility::ThreadUtility;
using Tessarin::Web::FileDownloadRequest;
using Codes = Tessarin::Web::FileDownloaderStatusCode;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// The events of one download as they arrive, from whichever thread.
class Recorder {
 public:
  // Must be built before StartDownload. The callbacks hold `this`, so the recorder has to stay at
  // one address while they are subscribed.
  explicit Recorder(FileDownloadRequest& request) {
    auto add = [this](engine::Event<FileDownloadRequest&>& event, const char* name) {
      subscriptions_.push_back(event.Subscribe([this, name](FileDownloadRequest&) { Add(name); }));
    };
    add(request.Succeded(), "Succeded");
    add(request.Failed(), "Failed");
    add(request.Executed(), "Executed");
    // Progress goes to its own list and wakes nobody, as WaitForEnd looks only for Executed.
    subscriptions_.push_back(request.DownloadProgressChangedTo().Subscribe([this](float progress) {
      std::lock_guard lock(mutex_);
      progress_.push_back(progress);
    }));
  }

  // Waits for Executed; false when it did not come in time.
  bool WaitForEnd() {
    std::unique_lock lock(mutex_);
    // The predicate is checked before the first wait, so an Executed that came earlier returns
    // true at once. The 20 seconds exceed the 5000 ms default time-out of Request, so a hanging
    // download fails the test instead of blocking it.
    return changed_.wait_for(lock, std::chrono::seconds(20), [this] {
      return std::find(events_.begin(), events_.end(), "Executed") != events_.end();
    });
  }
  // Returns a copy made under the lock, so a test can compare it while events still arrive.
  Strings events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<float> progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
  }
  // Entry i is the thread that delivered event i, because Add appends to both lists under one
  // lock.
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Notifies under the lock: a waiter that sees the end may destroy the recorder at once.
  void Add(const char* name) {
    std::lock_guard lock(mutex_);
    events_.push_back(name);
    threads_.push_back(std::this_thread::get_id());
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Strings events_;
  std::vector<float> progress_;
  std::vector<std::thread::id> threads_;
  // Declared last and so destroyed first, while the mutex and the lists that the callbacks use
  // still exist.
  std::vector<engine::Subscription> subscriptions_;
};

class FileDownloadRequestTest : public framework_testing::FrameworkTest {
 protected:
  // ThreadUtility is used through static calls and so outlives a fixture. Resetting on both sides
  // keeps a main thread set by one test out of the next.
  FileDownloadRequestTest() { ThreadUtility::Reset(); }
  ~FileDownloadRequestTest() override { ThreadUtility::Reset(); }

  // Each request made here saves to the same relative path, so a test that runs several must
  // expect the file of the one before. The time-out is in milliseconds.
  std::shared_ptr<FileDownloadRequest> Request(const std::string& url, int timeout = 5000) {
    return std::make_shared<FileDownloadRequest>(url, "downloads/file.bin",
                                                 Tessarin::Utility::TargetDirectory::PersistentDataPath, timeout);
  }
  fs::path Destination() const { return dataDir.path() / "downloads" / "file.bin"; }
  // Where an unfinished download would show; the tests expect it to be gone once the download has
  // ended.
  fs::path Partial() const { return dataDir.path() / "downloads" / "file.bin.part"; }
  // A missing file reads as an empty string, so comparing with a non-empty body also proves that
  // the file exists.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteDestination(const std::string& text) {
    fs::create_directories(Destination().parent_path());
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a download starts. The stream does not create folders, hence the line before.
    std::ofstream(Destination(), std::ios::binary) << text;
  }

  // A fixture member outlives the locals of a test body, so the server is still there while
  // requests and recorders are destroyed.
  testing_support::LoopbackServer server;
};

TEST_F(FileDownloadRequestTest, OutcomesOfTheServersAnswers) {
  testing_support::ClosedLoopbackPort closed;
  server.Respond("/ok", 200, "file body", "image/png; charset=binary");
  server.Respond("/missing", 404, "not here");
  server.Respond("/busy", 503, "try later");
  server.Redirect("/moved", "/ok");
  // Cut after a 200 status: a close before the announced length, and a broken chunked body.
  server.Handle("/short", [](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(1000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      // The first call writes 400 of the announced 1000 bytes; the second comes with offset 400
      // and gives up.
      if (offset > 0) return false;
      sink.write(std::string(400, 'a').data(), 400);
      return true;
    });
  });
  server.Handle("/cut-chunks", [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [sent = 0](std::size_t, httplib::DataSink& sink) mutable {
      // Giving up on the second call without sink.done() leaves the body without its closing
      // chunk.
      if (sent++ > 0) return false;
      sink.write(std::string(400, 'b').data(), 400);
      return true;
    });
  });
  struct Case {
    std::string url;
    int statusCode;
  };
  const Case cases[] = {
      {server.url("/ok"), Codes::Success},
      {server.url("/moved"), Codes::Success},
      {server.url("/missing"), Codes::BadWebRequest},
      {server.url("/busy"), Codes::ServerError},
      {closed.url("/ok"), Codes::BadWebRequest},
      {server.url("/short"), Codes::UnknownError},
      {server.url("/cut-chunks"), Codes::UnknownError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this the file saved for "/ok" would make "/moved" end as FileAlreadyExist before it
    // connects.
    fs::remove_all(dataDir.path() / "downloads");
    auto request = Request(c.url);
    Recorder recorder(*request);
    request->StartDownload();
    ASSERT_TRUE(recorder.WaitForEnd());

    const bool succeeded = c.statusCode == Codes::Success;
    EXPECT_EQ(recorder.events(), (Strings{succeeded ? "Succeded" : "Failed", "Executed"}));
    EXPECT_TRUE(request->Completed());
    EXPECT_EQ(request->StatusCode(), c.statusCode);
    EXPECT_EQ(request->Error().empty(), succeeded);
    EXPECT_FALSE(fs::exists(Partial()));
    // Progress reaches 1 for a success alone, as its last report.
    const auto progress = recorder.progress();
    // A success leaves out its last report, a failure none: of three reports, a success checks
    // indexes 0 and 1, a failure 0 to 2.
    for (std::size_t i = 0; i + (succeeded ? 1 : 0) < progress.size(); ++i) EXPECT_LT(progress[i], 1.0f);
    if (succeeded) {
      EXPECT_EQ(Read(Destination()), "file body");
      EXPECT_EQ(request->DownloadProgress(), 1.0f);
      ASSERT_FALSE(progress.empty());
      EXPECT_EQ(progress.back(), 1.0f);
      EXPECT_EQ(request->ResponseHeaders().Get("content-type"), "image/png; charset=binary");
    } else {
      EXPECT_FALSE(fs::exists(Destination())) << "an error page is never saved";
      EXPECT_LT(request->DownloadProgress(), 1.0f);
    }
  }
}

TEST_F(FileDownloadRequestTest, AStallLongerThanTheTimeOutEndsOnceAsTimedOut) {
  server.Stall("/stall", "first bytes", 4096);
  // The 300 ms limit is far below the recorder's 20 seconds, so the request itself has to end the
  // stall.
  auto request = Request(server.url("/stall"), 300);
  Recorder recorder(*request);
  request->StartDownload();
  ASSERT_TRUE(recorder.WaitForEnd());

  EXPECT_EQ(recorder.events(), (Strings{"Failed", "Executed"}));
  EXPECT_EQ(request->StatusCode(), Codes::Timeout);
  EXPECT_EQ(request->Error(), "Request timed out.");
  EXPECT_FALSE(fs::exists(Destination()));
  EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(FileDownloadRequestTest, ATrickleThatKeepsComingNeverTimesOut) {
  // Ten pieces, 120 ms apart: far longer in all than the 400 ms time-out.
  const std::string body(1000, 'x');
  // Each gap of 120 ms stays below the 400 ms limit, though the ten pieces take over a second
  // together. The limit therefore has to count silence, not total time.
  server.Trickle("/slow", body, 100, std::chrono::milliseconds(120));
  auto request = Request(server.url("/slow"), 400);
  Recorder recorder(*request);
  request->StartDownload();
  ASSERT_TRUE(recorder.WaitForEnd());

  EXPECT_EQ(recorder.events(), (Strings{"Succeded", "Executed"}));
  EXPECT_EQ(Read(Destination()), body);
  const auto progress = recorder.progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(FileDownloadRequestTest, AnAnswerWithoutALengthReportsItsProgressAtZero) {
  // Chunked: no Content-Length, so the total is unknown until the end.
  const std::string piece(2000, 'z');
  server.Handle("/chunked", [piece](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream", [piece, sent = 0](std::size_t, httplib::DataSink& sink) mutable {
      // Three calls send 2000 bytes each, 6000 in all, and the fourth closes the body properly,
      // unlike "/cut-chunks".
      if (sent++ < 3) {
        sink.write(piece.data(), piece.size());
      } else {
        sink.done();
      }
      return true;
    });
  });
  auto request = Request(server.url("/chunked"));
  Recorder recorder(*request);
  // Atomic because the callback may run on another thread than the test.
  std::atomic<int> changed = 0;
  auto counted = request->DownloadProgressChanged().Subscribe([&](FileDownloadRequest&) { ++changed; });
  request->StartDownload();
  ASSERT_TRUE(recorder.WaitForEnd());

  EXPECT_EQ(recorder.events(), (Strings{"Succeded", "Executed"}));
  EXPECT_EQ(Read(Destination()), piece + piece + piece);
  const auto progress = recorder.progress();
  ASSERT_GE(progress.size(), 2u);
  // Writing i + 1 < size() leaves out the last report without subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_EQ(progress[i], 0.0f);
  EXPECT_EQ(progress.back(), 1.0f) << "raised by the success";
  // Both progress events have to fire equally often, the final report included.
  EXPECT_EQ(changed.load(), static_cast<int>(progress.size()));
  EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(FileDownloadRequestTest, AnExistingFileIsKeptWithoutAnyConnectionUnlessOverwriting) {
  server.Respond("/ok", 200, "new body");
  WriteDestination("old body");
  auto request = Request(server.url("/ok"));
  Recorder recorder(*request);
  // No wait follows: the events are read straight after this call, so the refusal has to be
  // complete when it returns.
  request->StartDownload();

  // Failed at once, on the calling thread.
  EXPECT_EQ(recorder.events(), (Strings{"Failed", "Executed"}));
  EXPECT_EQ(request->StatusCode(), Codes::FileAlreadyExist);
  EXPECT_NE(request->Error().find("exists. Set OverwriteIfExists to true"), std::string::npos);
  EXPECT_EQ(server.RequestCount("/ok"), 0);
  EXPECT_EQ(Read(Destination()), "old body");

  auto overwriting = Request(server.url("/ok"));
  overwriting->SetOverwriteIfExists(true);
  Recorder second(*overwriting);
  overwriting->StartDownload();
  ASSERT_TRUE(second.WaitForEnd());
  EXPECT_EQ(Read(Destination()), "new body");
}

TEST_F(FileDownloadRequestTest, AFailedOverwriteLeavesTheExistingFile) {
  server.Respond("/missing", 404, "error page");
  WriteDestination("old body");
  auto request = Request(server.url("/missing"));
  // Permission to overwrite is not enough: the old file may give way only to a download that
  // succeeded.
  request->SetOverwriteIfExists(true);
  Recorder recorder(*request);
  request->StartDownload();
  ASSERT_TRUE(recorder.WaitForEnd());
  EXPECT_EQ(Read(Destination()), "old body");
  EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(FileDownloadRequestTest, ACancelledDownloadEndsOnceAsCancelled) {
  server.Stall("/stall", "first bytes", 4096);
  auto request = Request(server.url("/stall"));
  Recorder recorder(*request);
  request->StartDownload();
  // Cancels only after the request has reached the server, so the test covers a download under way
  // and not one that never began.
  ASSERT_TRUE(server.WaitForRequests("/stall", 1));
  request->CancelDownload();
  ASSERT_TRUE(recorder.WaitForEnd());
  // A late failure report changes nothing.
  request->FailRequest("late", Codes::UnknownError);

  EXPECT_EQ(recorder.events(), (Strings{"Failed", "Executed"}));
  EXPECT_EQ(request->StatusCode(), Codes::WebRequestCanceled);
  EXPECT_EQ(request->Error(), "Request has been cancelled.");
  EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(FileDownloadRequestTest, DispatchedEventsArriveOnlyDuringTheDrain) {
  ThreadUtility::SetMainThreadId();
  server.Respond("/ok", 200, std::string(5000, 'y'));
  auto request = Request(server.url("/ok"));
  request->SetDispatchEventsInMainThread(true);
  Recorder recorder(*request);
  // A plain bool is enough because the callbacks are expected on this same thread, inside
  // InvokeAwaitingCallbacks.
  bool draining = false;
  std::vector<bool> duringDrain;  // main thread only
  auto executed = request->Executed().Subscribe([&](FileDownloadRequest&) { duringDrain.push_back(draining); });
  auto progressed = request->DownloadProgressChanged().Subscribe([&](FileDownloadRequest&) { duringDrain.push_back(draining); });
  request->StartDownload();

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The loop stops after the first drain that delivered an event, so the check below also requires
  // Succeded and Executed to arrive in one drain.
  while (recorder.events().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    draining = true;
    ThreadUtility::InvokeAwaitingCallbacks();
    draining = false;
  }
  EXPECT_EQ(recorder.events(), (Strings{"Succeded", "Executed"}));
  EXPECT_FALSE(recorder.progress().empty());
  ASSERT_GE(duringDrain.size(), 2u);
  for (const bool inDrain : duringDrain) EXPECT_TRUE(inDrain);
  for (const auto& thread : recorder.threads()) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(FileDownloadRequestTest, TheDefaultDestinationIsTheUrlsFileName) {
  struct Case {
    const char* url;
    std::optional<std::string> name;
  };
  // The name is the last path segment without query or fragment, percent-decoded; "%zz" is no
  // valid escape and stays. Names that could leave the folder give none: "..%2Fsecret" decodes to
  // "../secret", and "x%5Cy" holds a backslash.
  const Case cases[] = {
      {"http://host/a/b/file.png", "file.png"},
      {"https://host:8080/a/my%20file.png?size=2#top", "my file.png"},
      {"http://host/a/%zz.png", "%zz.png"},
      {"http://host/", std::nullopt},
      {"http://host", std::nullopt},
      {"http://host?file=/x.png", std::nullopt},
      {"http://host/a/.", std::nullopt},
      {"http://host/a/..", std::nullopt},
      {"http://host/a/%2E%2E", std::nullopt},
      {"http://host/a/..%2Fsecret", std::nullopt},
      {"http://host/a/x%5Cy", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(FileDownloadRequest::FileNameFromUrl(c.url), c.name);
    if (c.name) {
      EXPECT_EQ(FileDownloadRequest(c.url).destinationPath(), dataDir.path() / *c.name);
    } else {
      // Without a usable name there is no default destination, so the constructor throws.
      EXPECT_THROW(FileDownloadRequest{c.url}, Tessarin::ArgumentException);
    }
  }
}

TEST_F(FileDownloadRequestTest, StatusCodesOfHttpStatuses) {
  // The pairs sit on the edges of the ranges: 200 to 299 gives 0, 500 to 599 gives 500, and the
  // other statuses listed, 0 and 600 among them, give 400. The codes are written as numbers, so
  // renumbering a constant shows up here.
  const std::pair<int, int> cases[] = {{0, 400},   {199, 400}, {200, 0},   {299, 0},   {304, 400},
                                       {404, 400}, {499, 400}, {500, 500}, {599, 500}, {600, 400}};
  for (const auto& [http, code] : cases) EXPECT_EQ(Codes::AnalyzeHttpStatusCode(http), code) << http;
  EXPECT_EQ(Codes::Message(Codes::NoSpaceOnDisk), "Not enough space on disk to save file.");
  EXPECT_EQ(Codes::Message(12345), "Unknown file downloading error.");
}

}  // namespace
