#include <gtest/gtest.h>

#include "app/desktop/display/offscreen_renderer.h"
#include "app/desktop/display/png_file.h"
#include "engine/camera/camera.h"
#include "engine/screen/screen.h"
#include "game/baskets/bucket.h"
#include "game/baskets/bucket_manager.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/game/support/game_fixture.h"

namespace {

// The first level of the shipped game, drawn as the window draws it once its baskets are up
// and the start money is on the table. The picture is the one the README shows.
class FirstLevelScreenshotTest : public game_testing::GameTest {
 protected:
  FirstLevelScreenshotTest() { engine::Screen::SetResolution(540, 960); }
  desktop::OffscreenRenderer renderer;
};

TEST_F(FirstLevelScreenshotTest, TheFirstLevelShowsItsBasketsOverTheTable) {
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  driver.RunFor(6.0f);
  ASSERT_NE(BucketManager::Instance.get(), nullptr);
  const auto& baskets = BucketManager::Instance->BucketList;
  ASSERT_EQ(baskets.size(), 3u);

  const desktop::PixelImage frame = renderer.Render();
  const engine::Color background = render_testing::RenderTest::At(frame, glm::vec2(4, 956));
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (const auto& basket : baskets) {
    const glm::vec3 screen = camera->WorldToScreenPoint(basket->transform()->position());
    ASSERT_GT(screen.z, 0);
    const engine::Color drawn = render_testing::RenderTest::At(frame, screen);
    EXPECT_FALSE(render_testing::Near(drawn, background, 0.05f)) << "nothing drawn where a basket stands";
  }
  const auto saved = render_testing::RenderTest::SaveScreenshot(frame, "first_level");
  EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
