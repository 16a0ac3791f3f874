/*
 * Checks the starting screen values, how the safe area follows a resolution change, and that bad
 * sizes throw. The steps share the static Screen state, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/screen/screen.h"
#include "tests/support/engine_fixture.h"

using engine::Rect;
using engine::Screen;

namespace {

using ScreenTest = testing_support::EngineTest;

TEST_F(ScreenTest, StartsAsAPortraitPhoneAndKeepsTheSafeAreaInside) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_GT(Screen::dpi(), 0);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 1920));

  Screen::SetSafeArea({0, 60, 1080, 1800});
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 1080, 1800));
  Screen::SetResolution(720, 1280);  // the set area now sticks out: it is cut to the screen
  // The width is cut to 720, and the height to 1280 - 60 = 1220.
  EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 720, 1220));
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 720, 1280));

  EXPECT_THROW(Screen::SetResolution(0, 100), std::invalid_argument);
  EXPECT_THROW(Screen::SetDpi(-1), std::invalid_argument);
  // The refused resolution left the earlier width in place.
  EXPECT_EQ(Screen::width(), 720);
}

}  // namespace
