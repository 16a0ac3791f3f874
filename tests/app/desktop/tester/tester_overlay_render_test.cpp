/*
 * Starts the whole game with the overlay's remote parameter set, opens the overlay over the home
 * scene and checks pixels of the rendered frame. The fixture's constructor sets the screen, the
 * parameter and the ads binding, so they are in place before the test body starts the game.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/screen/screen.h"
#include "engine/ui/gui.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/vexta_ads_facade.h"
#include "sdk/tester/tester_gui.h"
#include "tests/app/app_world_fixture.h"
#include "tests/app/desktop/render_fixture.h"

namespace {

// The SDK's tester overlay, switched on remotely and opened, as the window draws it over the
// home screen.
class TesterOverlayRenderTest : public app_testing::AppWorldTest {
 protected:
  TesterOverlayRenderTest() {
    engine::Screen::SetResolution(540, 960);
    engine::Screen::SetDpi(240);
    // A copy is taken, extended and handed back, so entries already in the script stay.
    auto remote = device->remoteConfig().script();
    remote.parameters["TESTER_GUI_ON"] = "TRUE";
    device->remoteConfig().SetScript(remote);
    Halvork::IAdsFacade::Bind(std::make_shared<Halvork::VextaAdsFacade>());
  }
  desktop::OffscreenRenderer renderer;
};

TEST_F(TesterOverlayRenderTest, TheOpenedOverlaysButtonsAreDrawnOverTheGame) {
  StartGame(engine, GamePlayManager::kHomeScene);
  // The wait is bounded, and a failed wait must end the test, since the next line goes through
  // Instance.
  ASSERT_TRUE(driver.RunUntil([] { return Vexta::TesterGUI::Instance != nullptr; }, 15));
  Vexta::TesterGUI::Instance->ShowTesterGUI();
  Step(2);
  const desktop::PixelImage frame = renderer.Render();
  const auto& controls = engine::GUI::system().controls();
  ASSERT_FALSE(controls.empty());
  // A button's face away from its label, and its rim.
  const engine::Rect first = controls.front().position;
  EXPECT_EQ(first.width, 0.2f * 540);
  // Four pixels in from the left edge is past the rim. Control rectangles and frame rows both
  // count from the top, so y needs no flip.
  const engine::Color face = frame.At(static_cast<int>(first.x + 4), static_cast<int>(first.center().y));
  EXPECT_TRUE(render_testing::ColorNear(face, {0.2f, 0.2f, 0.22f, 1.0f}, 0.06f));
  const engine::Color rim = frame.At(static_cast<int>(first.center().x), static_cast<int>(first.y));
  EXPECT_TRUE(render_testing::ColorNear(rim, {0.55f, 0.55f, 0.6f, 1.0f}, 0.06f));
  EXPECT_TRUE(std::filesystem::exists(render_testing::RenderTest::SaveScreenshot(frame, "tester_overlay")));
}

}  // namespace
