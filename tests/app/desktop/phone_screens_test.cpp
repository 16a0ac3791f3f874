#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/desktop/display/offscreen_renderer.h"
#include "app/desktop/phone/banner_area.h"
#include "app/desktop/phone/consent_screen.h"
#include "app/desktop/phone/full_screen_ad.h"
#include "app/desktop/phone/phone_screens.h"
#include "app/desktop/phone/phone_style.h"
#include "engine/core/time.h"
#include "engine/screen/screen.h"
#include "game/game_app.h"
#include "game/level/game_play_manager.h"
#include "game/services/ad_manager.h"
#include "game/services/vexta_ads_facade.h"
#include "sdk/pacing/banner_mechanism.h"
#include "tests/app/app_world_fixture.h"
#include "tests/app/desktop/render_fixture.h"

namespace {

using desktop::phone::ConsentScreen;
using desktop::phone::FullScreenAd;
using platform::android::ConsentLayer;
using render_testing::ColorNear;
using render_testing::RenderTest;
namespace colors = desktop::phone::colors;

// The desktop game on its first start, drawn as its window draws it, with the phone's screens
// over it and a person at the mouse who answers them.
class PhoneScreensTest : public app_testing::AppWorldTest {
 protected:
  PhoneScreensTest() {
    engine::Screen::SetResolution(540, 960);
    engine::Screen::SetDpi(240);
    desktop::PhoneScreens::LetThePersonAnswer(*device, &world.mediation());
    Halvork::IAdsFacade::Bind(std::make_shared<Halvork::VextaAdsFacade>());
    StartGame(engine, GamePlayManager::kHomeScene);
  }

  // Draws the frame, which also lays the phone's buttons out.
  desktop::PixelImage Render() { return renderer.Render(&phone); }

  // Taps the button with `label` on the phone's front screen, as drawn in a fresh frame.
  void Tap(const std::string& label) {
    Render();
    const std::optional<engine::Rect> area = phone.Find(label);
    ASSERT_TRUE(area) << "no button " << label;
    ASSERT_TRUE(phone.Press(area->center()));
    phone.Release(area->center());
    Step(2);
  }

  void RunUntilTheConsentLayer() {
    ASSERT_TRUE(driver.RunUntil([this] { return device->consentPlatform().screen().layer == ConsentLayer::First; }, 10));
  }

  // The pixel at output pixels from the top-left.
  static engine::Color At(const desktop::PixelImage& frame, glm::vec2 at) {
    return frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  desktop::PhoneScreens phone{*device, &world.mediation()};
  desktop::OffscreenRenderer renderer;
};

// The first start asks for consent over the home screen and waits for the person; accepting
// starts the ads.
TEST_F(PhoneScreensTest, TheFirstStartShowsTheConsentLayerAndAcceptingStartsTheAds) {
  RunUntilTheConsentLayer();
  driver.RunFor(3);
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::First) << "it waits for the person";
  EXPECT_FALSE(Vexta::VEXTA::InitializationComplete());

  const desktop::PixelImage frame = Render();
  EXPECT_TRUE(ColorNear(At(frame, {8, 950}), colors::kSheet)) << "the layer's sheet at the bottom";
  EXPECT_TRUE(ColorNear(At(frame, phone.Find(ConsentScreen::AcceptAllLabel)->position() + glm::vec2(4)), colors::kAccent));
  EXPECT_TRUE(std::filesystem::exists(RenderTest::SaveScreenshot(frame, "consent_first_layer")));
  EXPECT_TRUE(phone.Press({270, 100})) << "the shade over the app takes the touch";
  phone.Release({270, 100});

  Tap(ConsentScreen::AcceptAllLabel);
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::None);
  ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::InitializationComplete(); }, 15));
  for (const auto& [id, granted] : device->consentPlatform().decisions()) EXPECT_TRUE(granted) << id;
}

// Denying, or choosing in the settings, is what the platform tells the app.
TEST_F(PhoneScreensTest, TheChoiceOnTheLayersIsTheOneTheAppHears) {
  RunUntilTheConsentLayer();
  Tap(ConsentScreen::SettingsLabel);
  ASSERT_EQ(device->consentPlatform().screen().layer, ConsentLayer::Second);
  Tap(ConsentScreen::TemplateName("1sjowD144"));
  EXPECT_TRUE(std::filesystem::exists(RenderTest::SaveScreenshot(Render(), "consent_settings")));
  Tap(ConsentScreen::SaveLabel);
  std::map<std::string, bool> expected;
  for (const std::string& id : platform::android::SystemConsentTemplates()) expected[id] = id == "1sjowD144";
  EXPECT_EQ(device->consentPlatform().decisions(), expected);
  ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::InitializationComplete(); }, 15));
}

// After the consent the banner shows in its area; rewarded ads of both sides cover the screen
// until the person closes them, and a video closed early gives no reward.
TEST_F(PhoneScreensTest, TheBannerShowsInItsAreaAndFullScreenAdsWaitForTheirClose) {
  RunUntilTheConsentLayer();
  Tap(ConsentScreen::AcceptAllLabel);
  const glm::vec2 banner = desktop::phone::BannerArea::Area().center();
  const engine::Color before = At(Render(), banner);
  // The first show is a cross-promotion turn, empty while the cross-promotion queues fill; the
  // refresh 20 s later brings the mediation network's banner.
  ASSERT_TRUE(driver.RunUntil([this] { return world.mediation().isBannerVisible(); }, 30));
  desktop::PixelImage frame = Render();
  EXPECT_FALSE(ColorNear(At(frame, banner), before)) << "the banner's picture in its area";
  EXPECT_TRUE(phone.Find(desktop::phone::BannerArea::BannerLabel));
  EXPECT_TRUE(std::filesystem::exists(RenderTest::SaveScreenshot(frame, "banner")));

  struct Row {
    const char* side;
    float watchSeconds;
    const char* outcome;
    const char* screenshot;
  };
  ASSERT_TRUE(WaitForCrossPromotionAds());
  // Every third rewarded ad is a cross-promotion turn.
  const Row rows[] = {{"mediation", 1.5f, "skipped", "rewarded_ad"},
                      {"mediation", 5.5f, "finished", nullptr},
                      {"cross-promotion", 5.5f, "finished", "cross_promotion_ad"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.side) + " after " + std::to_string(row.watchSeconds) + " s");
    ASSERT_TRUE(driver.RunUntil([] { return Vexta::VEXTA::IsRewardedReady("piggy_fill_reward", false); }, 10));
    std::string outcome;
    Halvork::AdManager::Instance->ShowRewarded(
        "piggy_fill_reward", [&outcome] { outcome = "finished"; }, [&outcome] { outcome = "skipped"; },
        [&outcome] { outcome = "failed"; });
    driver.RunFor(row.watchSeconds);
    frame = Render();
    ASSERT_TRUE(phone.Find(FullScreenAd::CloseLabel)) << "a full-screen ad is up";
    EXPECT_EQ(device->webViews().onScreen(platform::android::WebViewKind::Rewarded).empty(), row.side[0] == 'm');
    EXPECT_TRUE(ColorNear(At(frame, {270, 60}), colors::kAdBackground));
    EXPECT_FALSE(Vexta::BannerMechanism::BannerOnScreen()) << "the banner stepped aside";
    if (row.screenshot) {
      EXPECT_TRUE(std::filesystem::exists(RenderTest::SaveScreenshot(frame, row.screenshot)));
    }
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Tap(FullScreenAd::CloseLabel);
    ASSERT_TRUE(driver.RunUntil([&outcome] { return !outcome.empty(); }, 5));
    EXPECT_EQ(outcome, row.outcome);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Vexta::BannerMechanism::BannerOnScreen()) << "the banner came back";
  }
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

}  // namespace
