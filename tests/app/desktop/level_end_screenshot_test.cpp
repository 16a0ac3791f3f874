#include <gtest/gtest.h>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/camera/camera.h"
#include "engine/core/lifetime.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "game/level/game_play_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/end_money_ui.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/ui_manager.h"
#include "game/screens/world_wide_ui.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/game/support/chain_fixture.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/localization_services.h"

namespace {

// The level-end panels as the window draws them over the table.
class LevelEndScreenshotTest : public game_testing::GameTest {
 protected:
  LevelEndScreenshotTest() { engine::Screen::SetResolution(540, 960); }

  // The result is dereferenced unchecked, so a scene holding a UIGameEnd must be loaded first.
  UIGameEnd& End() const { return *engine::FindObjectOfType<UIGameEnd>(true); }
  // The middle of an element on the screen.
  static glm::vec2 CentreOf(const engine::GameObject* element) {
    // Brings the layout up to date before the rectangle is read. No game time runs between a
    // render and this call, so the position still fits the picture.
    engine::Canvas::ForceUpdateCanvases();
    return static_cast<const engine::RectTransform*>(element->transform())->screenRect().center();
  }

  // The captions in English, from the shipped translations.
  testing_support::LocalizationServices localization;
  desktop::OffscreenRenderer renderer;
};

TEST_F(LevelEndScreenshotTest, TheMoneyPanelAndTheRankingAreDrawnWithTheirButtons) {
  // A player past the first lesson: the panels open without a won level, so no lesson's hand
  // and dimming would have been put away.
  DataManager::SetCurrentLevel(1);
  engine.LoadFirstScene(GamePlayManager::kGameScene);
  driver.RunFor(3.0f);
  GamePlayManager::Instance->moneyInPiggyCurrent = 48.5f;
  // The level is decided: its HUD gives way to the panels.
  UIManager::Instance->GameEnded(true);
  Step();
  End().InitializeMoneyUI();
  driver.RunFor(1.6f);
  const desktop::PixelImage money = renderer.Render();
  const engine::Rect covered = static_cast<const engine::RectTransform*>(End().transform())->screenRect();
  EXPECT_EQ(covered, (engine::Rect{0.0f, 0.0f, 540.0f, 960.0f})) << "the panels cover the whole screen";
  // Just above the middle zone's label, beyond the pointer's reach.
  const engine::GameObject* middleZone = End().EndMoneyUI->multiplierBar->transform()->Find("Zone2")->Find("Value")->gameObject();
  EXPECT_TRUE(render_testing::ColorNear(render_testing::RenderTest::At(money, CentreOf(middleZone) + glm::vec2(0.0f, 15.0f)),
                                        UiFactory::kAccent, 0.1f))
      << "the middle zone of the bar";
  render_testing::RenderTest::SaveScreenshot(money, "level_end_money");

  End().InitalizeWorldWideUI();
  driver.RunFor(2.5f);
  const desktop::PixelImage ranking = renderer.Render();
  ASSERT_TRUE(End().WorldWideUI->Continuebutton->gameObject()->activeInHierarchy());
  EXPECT_TRUE(render_testing::ColorNear(
      render_testing::RenderTest::At(ranking, CentreOf(End().WorldWideUI->Continuebutton->gameObject()) + glm::vec2(-100.0f, 0.0f)),
      UiFactory::kAccent, 0.1f))
      << "the continue button";
  render_testing::RenderTest::SaveScreenshot(ranking, "level_end_ranking");
}

// A won level's end through the table's own sequence.
class PiggyScreenshotTest : public game_testing::ChainTest {
 protected:
  PiggyScreenshotTest() { engine::Screen::SetResolution(540, 960); }
  testing_support::LocalizationServices localization;
  desktop::OffscreenRenderer renderer;
};

TEST_F(PiggyScreenshotTest, AWonLevelPoursTheTablesMoneyIntoThePig) {
  DataManager::SetCurrentLevel(6);
  DataManager::SetFirstPiggyBankFill(false);
  DataManager::SetPiggyBankProgress(1);
  StartChainLevel();
  Win({5.0f, 1.0f, 0.5f});
  ASSERT_TRUE(RunUntilShown(PiggyPanel().piggyNoThanksButton));
  const desktop::PixelImage frame = renderer.Render();
  // The pig's body, pink, where the bank came down on the table.
  const glm::vec3 body = engine::Camera::main()->WorldToScreenPoint(Bank().transform()->position());
  const engine::Color pink = render_testing::RenderTest::At(frame, body);
  EXPECT_TRUE(pink.r > 0.7f && pink.r > pink.g + 0.2f && pink.b > pink.g) << pink.r << " " << pink.g << " " << pink.b;
  render_testing::RenderTest::SaveScreenshot(frame, "level_end_piggy");
}

}  // namespace
