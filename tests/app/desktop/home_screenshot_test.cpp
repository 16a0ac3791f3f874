#include <gtest/gtest.h>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/data_manager.h"
#include "game/home/ui_home.h"
#include "game/home/ui_home_manager.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/localization_services.h"

namespace {

// The home scene as the window draws it, after three won levels, with the room's shelves.
class HomeScreenshotTest : public game_testing::GameTest {
 protected:
  HomeScreenshotTest() { engine::Screen::SetResolution(540, 960); }
  // The captions in English, from the shipped translations.
  testing_support::LocalizationServices localization;
  desktop::OffscreenRenderer renderer;
};

TEST_F(HomeScreenshotTest, TheHomePanelShowsItsPlayButtonOverTheBoard) {
  DataManager::SetCurrentLevel(4);
  engine.LoadFirstScene(GamePlayManager::kHomeScene);
  driver.RunFor(1.0f);
  ASSERT_NE(UIHomeManager::Instance.get(), nullptr);
  engine::Canvas::ForceUpdateCanvases();
  engine::Transform* play = UIHomeManager::Instance->UIHome->transform()->Find("PlayButton");
  ASSERT_NE(play, nullptr);
  const desktop::PixelImage frame = renderer.Render();
  const glm::vec2 centre = static_cast<const engine::RectTransform*>(play)->screenRect().center();
  EXPECT_TRUE(render_testing::Near(render_testing::RenderTest::At(frame, centre + glm::vec2(0.0f, 30.0f)),
                                   engine::Color(0.2f, 0.65f, 0.25f, 1.0f), 0.08f))
      << "the green play button";
  EXPECT_TRUE(std::filesystem::exists(render_testing::RenderTest::SaveScreenshot(frame, "home")));
}

}  // namespace
