#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/display/offscreen_renderer.h"
#include "crosspromo/embedded_square/embedded_square.h"
#include "engine/screen/screen.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scenes.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_factory.h"
#include "game/services/cross_promo.h"
#include "game/services/remote_data.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/crosspromo/ad_unit_fixture.h"
#include "tests/game/support/fake_remote_parameters.h"

namespace {

using namespace crosspromo_testing;
using render_testing::RenderTest;
using Strings = std::vector<std::string>;

// The second level of the shipped game with the cross-promotion service running, fed square
// offers whose clips are on the device, drawn as the window draws it. The picture is the one
// the README shows.
class LevelSquareScreenshotTest : public AdUnitTest {
 protected:
  LevelSquareScreenshotTest() {
    engine::Screen::SetResolution(540, 960);
    // The shipped content, with the test's own configuration (written over it by StartUnitsInCore).
    std::filesystem::copy(engine::Application::contentPath(), content.path(), std::filesystem::copy_options::recursive);
    remote->Set(Halvork::RemoteData::kEmbeddedSquareActiveKey, "true");
  }

  Halvork::CrossPromo* View() const { return engine::FindObjectOfType<Halvork::CrossPromo>(); }
  engine::Rect SquareOnScreen() const {
    engine::Canvas::ForceUpdateCanvases();
    return static_cast<const engine::RectTransform*>(View()->transform())->screenRect();
  }

  game_testing::RemoteParametersScope remote;
  desktop::OffscreenRenderer renderer;
};

TEST_F(LevelSquareScreenshotTest, ALevelShowsTheSquarePlayingOnePromotedClipAfterAnother) {
  StartUnitsInCore();
  RegisterGameScenes();
  const Strings ids = {"gem-rush", "tiny-farm", "road-trip"};
  std::vector<WaterfallEntry> offers;
  for (const std::string& id : ids) offers.push_back(Offer(id, "https://cdn.example/" + id + ".mp4"));
  Source().Deliver(AdUnit::EmbeddedSquare, offers);
  for (std::size_t i = 0; i < ids.size(); ++i) Arrived(Queue(AdUnit::EmbeddedSquare), i, Clip(ids[i] + ".mp4", 4));

  DataManager::SetCurrentLevel(1);  // past the first lesson, whose hint dims the screen
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  driver.RunFor(6.0f);  // the first clip has ended, the second is 2 s in
  ASSERT_NE(View(), nullptr);
  ASSERT_TRUE(View()->currentAd());
  EXPECT_EQ(View()->currentAd()->currentlyDisplayedAdInfo().promotedAppId, "tiny-farm");
  EXPECT_EQ(Dispatches(), (Strings{"impression gem-rush", "impression tiny-farm"}));

  const desktop::PixelImage frame = renderer.Render();
  const engine::Rect square = SquareOnScreen();
  const engine::Color background = RenderTest::At(frame, glm::vec2(4, 4));
  // The clip's picture fills the square; the border frames it.
  int picture = 0, samples = 0;
  for (float u = 0.1f; u < 0.95f; u += 0.1f) {
    for (float v = 0.2f; v < 0.95f; v += 0.1f) {
      ++samples;
      const engine::Color at = RenderTest::At(frame, glm::vec2(square.x + u * square.width, square.y + v * square.height));
      picture += render_testing::Near(at, background, 0.05f) ? 0 : 1;
    }
  }
  EXPECT_EQ(picture, samples);
  EXPECT_TRUE(render_testing::ColorNear(RenderTest::At(frame, glm::vec2(square.center().x, square.yMax() + 1.5f)),
                                        UiFactory::kAccent, 0.05f));
  RenderTest::SaveScreenshot(frame, "level_square");

  // The next clip brings its own picture to the same place.
  const engine::Color corner = RenderTest::At(frame, glm::vec2(square.x + 3, square.yMax() - 3));
  driver.RunFor(2.5f);
  EXPECT_EQ(View()->currentAd()->currentlyDisplayedAdInfo().promotedAppId, "road-trip");
  const desktop::PixelImage next = renderer.Render();
  EXPECT_FALSE(render_testing::Near(RenderTest::At(next, glm::vec2(square.x + 3, square.yMax() - 3)), corner, 0.05f));
}

}  // namespace
