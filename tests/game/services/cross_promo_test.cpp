/*
 * Tests the HUD view that plays cross-promotion square videos, feeding it offers and clips made by
 * the test. Offers are delivered to the square unit and their clips arrive in its queue; the view
 * polls that queue frame by frame, shows a square when one is ready and goes back to polling once
 * it hides. Showing and Polling describe these two states, and the recorded dispatches tell which
 * impressions and clicks were reported.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "crosspromo/embedded_square/embedded_square.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "engine/core/time.h"
#include "engine/rendering/render_texture.h"
#include "engine/ui/raw_image.h"
#include "engine/video/video_player.h"
#include "game/screens/ui_factory.h"
#include "game/services/cross_promo.h"
#include "game/services/remote_data.h"
#include "tests/crosspromo/ad_unit_fixture.h"
#include "tests/game/support/fake_remote_parameters.h"

namespace {

using namespace crosspromo_testing;
using Halvork::CrossPromo;
using Halvork::RemoteData;
using Strings = std::vector<std::string>;

// The square view on a UI object of its own, over the cross-promotion service that the
// framework's host runs; the square's remote switch is on unless a test says otherwise.
class CrossPromoViewTest : public AdUnitTest {
 protected:
  CrossPromoViewTest() { remote->Set(RemoteData::kEmbeddedSquareActiveKey, "true"); }

  // The square unit with one offer per id, each a ready clip of `seconds`.
  void StartWithVideos(const Strings& ids, double seconds = 10) {
    StartUnitsInCore();
    std::vector<WaterfallEntry> offers;
    for (const std::string& id : ids) offers.push_back(Offer(id, "https://cdn.example/" + id + ".mp4"));
    Source().Deliver(AdUnit::EmbeddedSquare, offers);
    // The clip for ids[i] goes to queue entry i, which holds only because the offers were
    // delivered in the order of the ids.
    for (std::size_t i = 0; i < ids.size(); ++i) {
      Arrived(Queue(AdUnit::EmbeddedSquare), i, Clip(ids[i] + ".mp4", seconds));
    }
  }

  // The object the game's HUD makes: a disabled raw image with a child "Frame".
  CrossPromo* MakeView() {
    engine::GameObject* canvas = UiFactory::Canvas("Hud", 0);
    engine::Transform* square = UiFactory::Element("CrossPromo", canvas->transform(), UiPlace::Centre({}, {260, 260}));
    image = square->gameObject()->AddComponent<engine::RawImage>();
    // Starts disabled, so an enabled image later shows that the view turned it on.
    image->SetEnabled(false);
    frame = UiFactory::Element("Frame", square, UiPlace::Stretch())->gameObject();
    // Added last, so that the image and the frame are already there when the view starts.
    view = square->gameObject()->AddComponent<CrossPromo>();
    return view.get();
  }

  // Compares by file name only, because the folder of the local clip does not matter to the tests.
  // Without a view or a player the result is empty.
  std::string Playing() const {
    const auto* player = view ? view->GetComponent<engine::VideoPlayer>() : nullptr;
    return player ? std::filesystem::path(player->url()).filename().string() : "";
  }
  // Not the plain opposite of Polling: each demands that all its flags agree, so a half-switched
  // view, such as a visible frame without an ad, satisfies neither.
  bool Showing() const { return view->currentAd() && frame->activeSelf() && image->enabled(); }
  bool Polling() const { return !view->isShowingAd() && !view->currentAd() && !frame->activeSelf() && !image->enabled(); }

  game_testing::RemoteParametersScope remote;
  // These references turn null when their object is destroyed, and the test of leaving the scene
  // relies on that.
  engine::Ref<CrossPromo> view;
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::GameObject> frame;
};

TEST_F(CrossPromoViewTest, TheViewSwitchesItselfOffInReviewModeOrWhenTheRemoteSwitchIsOff) {
  struct Case {
    const char* what;
    std::function<void(game_testing::FakeRemoteParameters&)> remote;
  };
  const Case cases[] = {
      {"review mode", [](auto& p) { p.Set(RemoteData::kReviewModeKey, engine::Application::version()); }},
      {"switch off", [](auto& p) { p.Set(RemoteData::kEmbeddedSquareActiveKey, "false"); }},
      {"remote configuration not loaded yet", [](auto& p) { p.loaded = false, p.values.clear(); }},
  };
  // A clip is ready in every case, so a view that stays empty cannot be explained by a lack of
  // videos.
  StartWithVideos({"a"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's values but not its `loaded` flag, so the case that clears that
    // flag has to stay last.
    remote->values.clear();
    remote->Set(RemoteData::kEmbeddedSquareActiveKey, "true");
    c.remote(*remote);
    MakeView();
    Step(3);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(view->renderTexture(), nullptr);
    EXPECT_EQ(image->texture(), nullptr);
  }
  EXPECT_TRUE(Dispatches().empty());
}

TEST_F(CrossPromoViewTest, ItPollsUntilASquareIsReadyThenShowsItInItsOwnTextureAndPollsAgainAfterTheHide) {
  StartUnitsInCore();
  MakeView();
  Step(3);
  ASSERT_TRUE(view->renderTexture());
  EXPECT_EQ(view->renderTexture()->width(), 512);
  EXPECT_EQ(image->texture(), view->renderTexture());
  EXPECT_TRUE(Polling());
  view->OnPointerClicked({});  // a tap with nothing shown does nothing
  EXPECT_TRUE(Dispatches().empty());

  Source().Deliver(AdUnit::EmbeddedSquare, {Offer("a", "https://cdn.example/a.mp4")});
  Step(3);
  EXPECT_TRUE(Polling()) << "no video on the device yet";
  // Half a second long, so that the clip's end falls well inside the two-second wait further down.
  Arrived(Queue(AdUnit::EmbeddedSquare), 0, Clip("a.mp4", 0.5));
  Step();
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Playing(), "a.mp4");
  EXPECT_EQ(view->GetComponent<engine::VideoPlayer>()->targetTexture(), view->renderTexture());
  // Holding the square keeps it alive after the view lets go of it. Its destroyed flag can then
  // still be read, and a later square cannot turn up at the same address.
  const auto first = view->currentAd();

  view->OnPointerClicked({});
  EXPECT_EQ(Dispatches(), (Strings{"impression a", "click a"}));

  // The clip ends with nothing else to show: the square hides, and the view takes the next one.
  SetInstalled("a", true);
  ASSERT_TRUE(driver.RunUntil([&] { return Polling(); }, 2.0f));
  EXPECT_TRUE(first->isDestroyed());
  // Once its app no longer counts as installed, the same offer may be shown again, and the view
  // picks it up within one frame.
  SetInstalled("a", false);
  Step();
  ASSERT_TRUE(Showing());
  EXPECT_NE(view->currentAd(), first) << "every showing gets a new square";
}

TEST_F(CrossPromoViewTest, AMissIsNotTheEndTheViewTriesAgainAfterAPauseThatGrowsUpToItsCap) {
  StartWithVideos({"broken", "b"}, 10);
  // The file vanishes while its queue entry stays, so the view still takes the square and the
  // failure comes only with the show.
  std::filesystem::remove(Queue(AdUnit::EmbeddedSquare).At(0)->localContentAssetUrl());
  MakeView();
  Step();
  ASSERT_TRUE(view->currentAd());
  Step();
  EXPECT_TRUE(Polling()) << "the broken clip failed its show";
  // Looks at both sides of the pause: 0.1 s before its end the view is still idle, and within the
  // next 0.5 s the second clip plays.
  driver.RunFor(CrossPromo::kFirstMissPause - 0.1f);
  EXPECT_TRUE(Polling()) << "the pause runs";
  ASSERT_TRUE(driver.RunUntil([&] { return Showing(); }, 0.5f));
  EXPECT_EQ(Playing(), "b.mp4");

  // Nothing but broken clips: the pauses between the tries double up to the cap.
  const auto b = view->currentAd();
  // Removed while the clip is still on, so that every try after the hide below fails.
  std::filesystem::remove(Queue(AdUnit::EmbeddedSquare).At(1)->localContentAssetUrl());
  std::vector<double> tries;
  b->Hide();
  engine::Ref<CrossPromo> watched = view;
  std::shared_ptr<Tessarin::CrossPromo::EmbeddedSquare> last;
  driver.RunUntil(
      [&] {
        // A try is noticed by its new square. Since `last` keeps the previous one alive, two tries
        // in a row cannot share an address.
        if (watched->currentAd() && watched->currentAd() != last) {
          last = watched->currentAd();
          tries.push_back(engine::Time::realtimeSinceStartup());
        }
        return tries.size() == 7;
      },
      20.0f);
  // Seven tries enclose six pauses, 15.5 s in all, which fits into the 20 s limit. A shorter list
  // would leave the later pauses unchecked.
  ASSERT_EQ(tries.size(), 7u);
  // The first try follows the hide at once; then 0.5, 1, 2, 4, 4, 4 s (and a frame each).
  const double pauses[] = {0.5, 1, 2, 4, 4, 4};
  for (std::size_t i = 1; i < tries.size(); ++i) EXPECT_NEAR(tries[i] - tries[i - 1], pauses[i - 1], 0.05) << i;
}

TEST_F(CrossPromoViewTest, LeavingTheSceneWhileAVideoPlaysHidesTheSquareAndReleasesTheTexture) {
  // The second clip is there as bait: a view that went on after its destruction would report an
  // impression of b.
  StartWithVideos({"a", "b"});
  MakeView();
  Step();
  ASSERT_TRUE(Showing());
  const auto square = view->currentAd();
  // Taken before the destruction, because the view can no longer be asked afterwards.
  const std::shared_ptr<engine::RenderTexture> texture = view->renderTexture();
  engine::Destroy(view->gameObject());
  Step();
  EXPECT_FALSE(view);
  EXPECT_TRUE(square->isDestroyed());
  EXPECT_EQ(image.get(), nullptr);
  // A released temporary texture is handed out again.
  EXPECT_EQ(engine::RenderTexture::GetTemporary(512, 512, 0, engine::RenderTextureFormat::RGBA8), texture);
  // Leaves a full second for a stray showing to be reported before the dispatches are compared.
  driver.RunFor(1.0f);
  EXPECT_EQ(Dispatches(), (Strings{"impression a"}));
}

}  // namespace
