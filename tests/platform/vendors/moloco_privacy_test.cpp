/*
 * Checks that settings passed through the installed MolocoPrivacy reach the simulated
 * implementation, which keeps the whole sequence of calls as well as the latest value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/vendors/moloco/simulated_moloco_privacy.h"
#include "tests/support/engine_fixture.h"

using platform::vendors::MolocoPrivacy;
using platform::vendors::MolocoPrivacySettings;
using platform::vendors::SimulatedMolocoPrivacy;

namespace {

class MolocoPrivacyTest : public testing_support::EngineTest {};

TEST_F(MolocoPrivacyTest, EverySettingIsKeptAndTheLastIsInForce) {
  auto moloco = std::make_shared<SimulatedMolocoPrivacy>();
  MolocoPrivacy::Install(moloco);
  // No value at all before the first call, which is a different state from settings whose fields
  // are unset.
  EXPECT_FALSE(moloco->current().has_value());
  const MolocoPrivacySettings denied{.isUserConsent = false, .isAgeRestrictedUser = std::nullopt, .isDoNotSell = true};
  const MolocoPrivacySettings granted{.isUserConsent = true, .isAgeRestrictedUser = std::nullopt, .isDoNotSell = false};
  MolocoPrivacy::Current().SetPrivacy(denied);
  MolocoPrivacy::Current().SetPrivacy(granted);
  EXPECT_EQ(moloco->calls(), (std::vector<MolocoPrivacySettings>{denied, granted}));
  EXPECT_EQ(moloco->current(), granted);
  // The unset age flag must come through as nullopt and not collapse into false.
  EXPECT_FALSE(moloco->current()->isAgeRestrictedUser.has_value());
}

}  // namespace
