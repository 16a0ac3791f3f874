/*
 * Drives a VideoPlayer frame by frame and checks its state, its playback time and the frame in
 * which each event arrives. A clip's length comes from a JSON sidecar named after the video with
 * ".json" appended, so the video files themselves hold only placeholder bytes. Play on a source
 * that is not yet prepared takes effect in the next frame: that frame prepares the clip at time 0,
 * and later frames advance it by the scaled frame time. The expected frame numbers all follow from
 * this one-frame offset.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/video/video_player.h"
#include "tests/engine/content_fixture.h"

using engine::VideoPlayer;

namespace {

class VideoPlayerTest : public testing_support::ContentTest {
 protected:
  VideoPlayerTest() {
    player = engine::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
    subscriptions.push_back(player->prepareCompleted().Subscribe([this](VideoPlayer&) { Record("prepared"); }));
    subscriptions.push_back(player->loopPointReached().Subscribe([this](VideoPlayer&) { Record("loop point"); }));
    subscriptions.push_back(player->clipEnded().Subscribe([this](VideoPlayer&) { Record("ended"); }));
    subscriptions.push_back(player->errorReceived().Subscribe(
        [this](VideoPlayer&, const std::string& message) { errors.push_back(message); }));
  }

  // Prefixes the event with the current frame number, so that a comparison checks order and timing
  // at once, as in "151:ended".
  void Record(const std::string& what) { events.push_back(std::to_string(engine::Time::frameCount()) + ":" + what); }

  VideoPlayer* player = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> errors;
  // Declared last, so it is destroyed before the events and errors that the handlers write to.
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(VideoPlayerTest, TheClipEndsAfterTheSidecarsLengthOfScaledTime) {
  Write("Videos/intro.mp4", "video bytes");
  Write("Videos/intro.mp4.json", R"({"length": 0.5})");
  auto target = std::make_shared<engine::RenderTexture>(320, 180);
  player->SetUrl("Videos/intro.mp4");
  player->SetTargetTexture(target);
  player->Play();
  // Play has only asked for playback here; the source is prepared during the next frame.
  EXPECT_FALSE(player->isPlaying());
  Step();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), 0.5);

  // Time scale 0 holds playback where it is.
  engine::Time::SetTimeScale(0);
  // These are frames 2 to 121. They count as frames but add no playback time, which is why the end
  // comes at frame 1 + 120 + 30 = 151.
  Step(120);
  EXPECT_DOUBLE_EQ(player->time(), 0);
  engine::Time::SetTimeScale(1);

  // 0.5 s at 1/60 s a frame: 30 frames after the frame that prepared it.
  Step(29);
  EXPECT_TRUE(player->isPlaying());
  Step();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0.5);
  // A clip that does not loop still reports its loop point, right before its end and in the same
  // frame.
  EXPECT_EQ(events, (std::vector<std::string>{"1:prepared", "151:loop point", "151:ended"}));
  EXPECT_EQ(player->targetTexture(), target);
  EXPECT_TRUE(errors.empty());

  // Playing an ended clip starts it again.
  player->Play();
  // The clip is still prepared, so this restart shows at once, without a frame in between.
  EXPECT_DOUBLE_EQ(player->time(), 0);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, WithoutASidecarTheDefaultLengthApplies) {
  struct Case {
    std::string url;
  };
  Write("Videos/ad.mp4", "video bytes");
  // A path in the content folder, an absolute file URL and a web address; none has a sidecar, and
  // none may raise an error.
  const Case cases[] = {{"Videos/ad.mp4"}, {"file://" + (content.path() / "Videos/ad.mp4").string()},
                        {"https://cdn.example.com/ad.mp4"}};
  driver.SetDeltaTime(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    events.clear();
    player->SetUrl(c.url);
    player->Play();
    Step();
    EXPECT_DOUBLE_EQ(player->length(), VideoPlayer::kDefaultClipLength);
    // The step above prepared the clip at time 0, so this stops one half-second frame short of the
    // end and the next Step finishes it.
    driver.RunFor(static_cast<float>(VideoPlayer::kDefaultClipLength) - 0.5f);
    EXPECT_TRUE(player->isPlaying());
    Step();
    EXPECT_FALSE(player->isPlaying());
    // Prepared, loop point and ended. The player is reused, so three events also show that each
    // new URL is prepared afresh.
    ASSERT_EQ(events.size(), 3u);
    // Frame numbers keep rising from case to case, so only the end of the text is compared.
    EXPECT_TRUE(events.back().ends_with("ended"));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, ALoopingClipReportsEachLoopPointAndPauseAndStopHoldTime) {
  Write("Videos/loop.mp4", "video bytes");
  Write("Videos/loop.mp4.json", R"({"length": 1})");
  driver.SetDeltaTime(0.25f);
  player->SetUrl("Videos/loop.mp4");
  player->SetLooping(true);
  player->Prepare();
  Step();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_FALSE(player->isPlaying());
  player->Play();
  Step(10);  // 2.5 s
  // Playback starts from frame 1 at 0.25 s a frame, so it passes 1 s in frame 5 and 2 s in frame
  // 9, and 2.5 s leaves 0.5 s into the third round. A looping clip reports no end.
  EXPECT_EQ(events, (std::vector<std::string>{"1:prepared", "5:loop point", "9:loop point"}));
  EXPECT_DOUBLE_EQ(player->time(), 0.5);

  player->Pause();
  EXPECT_TRUE(player->isPaused());
  // Eight frames are 2 s, enough for two more loops if the pause did not hold.
  Step(8);
  EXPECT_DOUBLE_EQ(player->time(), 0.5);
  player->Play();
  Step();
  EXPECT_DOUBLE_EQ(player->time(), 0.75);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0);
  // Stop rewinds to 0 but keeps the clip prepared.
  EXPECT_TRUE(player->isPrepared());
}

TEST_F(VideoPlayerTest, AMissingFileOrBrokenSidecarIsReportedAndNotPlayed) {
  struct Case {
    std::string name;
    std::string url;
    std::string sidecar;  // empty: none
    std::string message;
  };
  const Case cases[] = {
      {"missing file", "Videos/none.mp4", "", "does not exist"},
      {"no source", "", "", "no video source"},
      {"outside the content folder", "../secret.mp4", "", "does not exist"},
      {"invalid JSON", "Videos/a.mp4", "{length: 3", "not valid JSON"},
      {"mistyped length", "Videos/b.mp4", R"({"length": "long"})", "length: expected a number"},
      {"no length", "Videos/c.mp4", R"({})", "length: missing"},
      {"zero length", "Videos/d.mp4", R"({"length": 0})", "positive length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    // The video is written only together with a sidecar, so the cases without one have no file
    // behind their URL.
    if (!c.sidecar.empty()) {
      Write(c.url, "video bytes");
      Write(c.url + ".json", c.sidecar);
    }
    player->SetUrl(c.url);
    player->Play();
    // Three frames with exactly one error expected: a failed source is not tried and reported
    // again in each frame.
    Step(3);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
  // The log is not cleared between cases, so it holds one entry per case, each naming the player's
  // object.
  EXPECT_EQ(log.Count(engine::LogType::Error, "VideoPlayer on 'Screen'"), static_cast<int>(std::size(cases)));
  EXPECT_TRUE(events.empty());
}

TEST_F(VideoPlayerTest, ANewSourceSetAtTheLoopPointPlaysFromItsStart) {
  Write("Videos/first.mp4", "video bytes");
  Write("Videos/first.mp4.json", R"({"length": 0.5})");
  Write("Videos/second.mp4", "video bytes");
  Write("Videos/second.mp4.json", R"({"length": 1})");
  driver.SetDeltaTime(0.25f);
  // Switches the source from inside the player's own event. The URL check matters because the
  // second clip reaches a loop point too, and without it that clip would be restarted there
  // instead of ending.
  auto chain = player->loopPointReached().Subscribe([](VideoPlayer& ended) {
    if (ended.url() != "Videos/first.mp4") return;
    ended.SetUrl("Videos/second.mp4");
    ended.Play();
  });
  player->SetUrl("Videos/first.mp4");
  player->Play();
  // Frame 1 prepares, frames 2 and 3 play 0.25 s each, and the handler runs in frame 3.
  Step(3);  // prepared, then 0.5 s
  EXPECT_EQ(events, (std::vector<std::string>{"1:prepared", "3:loop point"})) << "no end after the switch";
  Step();
  EXPECT_EQ(player->url(), "Videos/second.mp4");
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), 1);
  // Frame 4 prepared the second clip, so its 1 s takes frames 5 to 8.
  Step(4);
  EXPECT_EQ(events.back(), "8:ended");
}

}  // namespace
