/*
 * Checks the frame rate counter's smoothed average, the number it displays and the place of its
 * button. The tests show it through the facade, choose the frame length on the driver and run
 * simulated time, so the expected rates follow from that length and not from the speed of the
 * machine.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/screen/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/facade/fps_counter.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using Vexta::FPSCounter;
using Vexta::VEXTA;

class FpsCounterTest : public sdk_testing::SdkTest {
 protected:
  FPSCounter& Show() {
    ShipApp(AttributionKeys());
    VEXTA::StartVEXTA();
    VEXTA::ShowFPSCounter(0.1f, 0.2f);
    return *VEXTA::Instance()->fpsCounter();
  }
};

TEST_F(FpsCounterTest, TheCounterShowsZeroUntilItsFirstRefreshThenAboutTheFrameRate) {
  FPSCounter& counter = Show();
  driver.SetDeltaTime(1.0f / 30);
  // At 30 frames a second this is about 11 frames, still short of the first refresh. The further
  // 0.1 seconds below pass it.
  driver.RunFor(0.38f);
  EXPECT_EQ(counter.fps, 0);
  driver.RunFor(0.1f);
  // The average rises from 1 towards the rate, a tenth of the way each frame.
  EXPECT_GT(counter.fps, 15);
  const auto* label = counter.transform()->Find("Button")->Find("Label")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(label->text(), std::to_string(counter.fps));
  // Long enough for the average to settle.
  driver.RunFor(3.0f);
  EXPECT_EQ(counter.fps, 30);
}

TEST_F(FpsCounterTest, AFrameWithoutTimeIsSkippedAndAStoppedGameFreezesTheDisplay) {
  FPSCounter& counter = Show();
  driver.RunFor(2.0f);
  const float average = counter._averageFps;
  // A frame of no length has no rate, since the rate is one divided by the length. The average
  // must stay exactly as it was.
  driver.StepWith(0);
  EXPECT_EQ(counter._averageFps, average);
  const int shown = counter.fps;
  // Stopping the game freezes only the number shown. The average goes on with real frame lengths:
  // 40 frames of 1/20 second leave about 1.5 percent of the old difference, so it ends near 20.
  engine::Time::SetTimeScale(0);
  driver.SetDeltaTime(1.0f / 20);
  driver.RunFor(2.0f);
  EXPECT_EQ(counter.fps, shown);
  EXPECT_NEAR(counter._averageFps, 20, 1);
  engine::Time::SetTimeScale(1);
}

TEST_F(FpsCounterTest, TheButtonSitsAtItsFractionsOfTheScreenAndGoesWithHide) {
  FPSCounter& counter = Show();
  Step();
  const auto* button = engine::RectTransform::Ensure(counter.transform()->Find("Button")->gameObject());
  const engine::Rect rect = button->screenRect();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  EXPECT_NEAR(rect.x, 0.1f * width, 1);
  // The height is counted upwards here but the position is given from the top, so 0.2 puts the
  // button's upper edge at 1 - 0.2 = 0.8 of the screen.
  EXPECT_NEAR(rect.y + rect.height, 0.8f * height, 1);
  EXPECT_NEAR(rect.width, 0.2f * width, 1);
  EXPECT_NEAR(rect.height, 0.1f * height, 1);

  VEXTA::ShowFPSCounter(0.5f, 0.5f);
  // Showing it a second time must not leave two counters behind.
  EXPECT_EQ(engine::FindObjectsOfType<FPSCounter>().size(), 1u);
  VEXTA::HideFPSCounter();
  Step();
  EXPECT_TRUE(engine::FindObjectsOfType<FPSCounter>().empty());
  EXPECT_EQ(VEXTA::Instance()->fpsCounter(), nullptr);
}

}  // namespace
