/*
 * Checks the record that the simulated haptics keep of each call, the numbering and names of the
 * presets, and the reset to default vendors. Calls go through Haptics::Current(), while the
 * fixture's pointer to the installed simulation reads the record. Frames and times come from the
 * test's engine, so Step and the time scale decide what is expected.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vendors/haptics/simulated_haptics.h"
#include "platform/vendors/vendors.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::Haptics;
using platform::vendors::HapticType;
using platform::vendors::SimulatedHaptics;

namespace {

class HapticsTest : public testing_support::EngineTest {
 protected:
  HapticsTest() { Haptics::Install(haptics); }
  std::shared_ptr<SimulatedHaptics> haptics = std::make_shared<SimulatedHaptics>();
};

TEST_F(HapticsTest, EveryCallIsRecordedWithItsFrameAndTimes) {
  // Three frames at 60 per second: the first call is expected at frame 3 and 0.05 s.
  Step(3);
  Haptics::Current().PlayPreset(HapticType::LightImpact);
  engine::Time::SetTimeScale(0.5f);
  Step(6);
  Haptics::Current().PlayPreset(HapticType::Success);
  Haptics::Current().Vibrate();

  ASSERT_EQ(haptics->calls().size(), 3u);
  const auto& first = haptics->calls()[0];
  EXPECT_EQ(first.preset, HapticType::LightImpact);
  EXPECT_EQ(first.frame, 3);
  EXPECT_NEAR(first.time, 3.0 / 60, 1e-6);
  const auto& second = haptics->calls()[1];
  EXPECT_EQ(second.frame, 9);
  EXPECT_NEAR(second.time, 6.0 / 60, 1e-6);  // scaled: 3 full frames + 6 half frames
  // Unscaled time ignores the factor 0.5, so all 9 frames count in full: 0.15 s against 0.1 s
  // scaled.
  EXPECT_NEAR(second.unscaledTime, 9.0 / 60, 1e-6);
  // Vibrate has no preset. It is listed in calls() but left out of presets(), which therefore has
  // two entries for three calls.
  EXPECT_FALSE(haptics->calls()[2].preset.has_value());
  EXPECT_EQ(haptics->presets(), (std::vector<HapticType>{HapticType::LightImpact, HapticType::Success}));
}

TEST_F(HapticsTest, PresetsKeepTheLibrarysNumbersAndNames) {
  // The order of the rows is the test: number counts up from 0, so Selection must be 0, SoftImpact
  // 8 and None 9. A new preset has to be entered at the place of its value.
  const std::pair<HapticType, const char*> presets[] = {
      {HapticType::Selection, "Selection"},       {HapticType::Success, "Success"},
      {HapticType::Warning, "Warning"},           {HapticType::Failure, "Failure"},
      {HapticType::LightImpact, "LightImpact"},   {HapticType::MediumImpact, "MediumImpact"},
      {HapticType::HeavyImpact, "HeavyImpact"},   {HapticType::RigidImpact, "RigidImpact"},
      {HapticType::SoftImpact, "SoftImpact"},     {HapticType::None, "None"}};
  int number = 0;
  for (const auto& [preset, name] : presets) {
    EXPECT_EQ(static_cast<int>(preset), number++) << name;
    EXPECT_STREQ(ToString(preset), name);
    Haptics::Current().PlayPreset(preset);
  }
  // None is recorded like the others, which makes ten.
  EXPECT_EQ(haptics->presets().size(), std::size(presets));
}

TEST_F(HapticsTest, ResetGoesBackToAFreshSimulation) {
  Haptics::Current().PlayPreset(HapticType::HeavyImpact);
  platform::vendors::ResetVendors();
  // The cast succeeds only if the default service is a simulation too.
  auto* fresh = dynamic_cast<SimulatedHaptics*>(&Haptics::Current());
  ASSERT_NE(fresh, nullptr);
  // The fixture still holds the old object, so its address cannot have been reused for the new
  // one.
  EXPECT_NE(fresh, haptics.get());
  EXPECT_TRUE(fresh->calls().empty());
  EXPECT_EQ(&Haptics::Current(), fresh);  // the default is made once, then kept
}

}  // namespace
