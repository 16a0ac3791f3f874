/*
 * Pins down how RemoteData turns remote text into flags, numbers, the interval dependency and
 * review mode, and what it falls back to. Values come from an in-memory fake that the fixture
 * installs as the source, so no device or fetch is involved. Two tables pair each key with its
 * reader, and the tests loop over them so that one rule is checked on every listed parameter.
 * Review mode ties the parts together: it compares a remote value with the app version and
 * overrules some of the flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/application.h"
#include "game/services/remote_data.h"
#include "tests/game/support/fake_remote_parameters.h"
#include "tests/support/engine_fixture.h"

namespace {

using Halvork::RemoteData;
using Halvork::RemoteDataManager;

class RemoteDataTest : public testing_support::EngineTest {
 protected:
  // The version 1.2.3 is what the review mode tests match against.
  RemoteDataTest() { engine::Application::SetIdentity("Studio", "Shop", "com.studio.shop", "1.2.3"); }
  // A new fixture is built for each test, so each one starts with an empty fake that has not
  // loaded; its destructor removes the source again.
  game_testing::RemoteParametersScope remote;
};

struct Flag {
  const char* key;
  std::function<bool()> read;
  // True when review mode forces the flag to false whatever its own value says.
  bool offInReviewMode;
};

const Flag kFlags[] = {
    {RemoteData::kInterstitialsActiveKey, RemoteData::INTERSTITIALS_ACTIVE, true},
    {RemoteData::kBannersActiveKey, RemoteData::BANNERS_ACTIVE, true},
    {RemoteData::kEmbeddedSquareActiveKey, RemoteData::EMBEDDED_SQUARE_ACTIVE, true},
    {RemoteData::kRewardedResetsInterstitialKey, RemoteData::RV_RESET_INT_QUE, false},
};

struct Number {
  const char* key;
  std::function<int()> read;
  // What the reader returns when the value is absent or does not parse.
  int fallback;
};

const Number kNumbers[] = {
    {RemoteData::kFrequencyIntervalKey, RemoteData::INTERSTITIAL_AD_FREQUENCY_INTERVAL, 1},
    {RemoteData::kFirstPlacementKey, RemoteData::SHOW_FIRST_INT_AT_PLACEMENT, 1},
    {RemoteData::kTimeIntervalKey, RemoteData::INTERSTITIAL_AD_TIME_INTERVAL, 60},
};

TEST_F(RemoteDataTest, BeforeTheRemoteConfigurationHasLoadedEverythingReadsItsDefault) {
  // Written straight into the map because Set would also mark the fake as loaded. Each value
  // differs from its default, so a reader that ignored the loaded state would be caught.
  for (const Flag& flag : kFlags) remote->values[flag.key] = "true";
  for (const Number& number : kNumbers) remote->values[number.key] = "7";
  remote->values[RemoteData::kIntervalDependencyKey] = "OR";
  remote->values[RemoteData::kReviewModeKey] = "1.2.3";
  ASSERT_FALSE(remote->loaded);

  for (const Flag& flag : kFlags) EXPECT_FALSE(flag.read()) << flag.key;
  for (const Number& number : kNumbers) EXPECT_EQ(number.read(), number.fallback) << number.key;
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY(), "AND");
  EXPECT_FALSE(RemoteData::REVIEW_MODE());
  // The raw read stays empty here: "AND" is added by RemoteData, not by the manager.
  EXPECT_EQ(RemoteDataManager::GetRemoteParameter(RemoteData::kIntervalDependencyKey), "");
}

TEST_F(RemoteDataTest, FlagsReadTrueOrFalseInAnyCaseAndAnythingElseAsFalse) {
  const struct {
    const char* value;
    bool expected;
  } cases[] = {
      {"true", true},   {"TRUE", true},  {"  True\t", true}, {"false", false}, {"FALSE", false},
      {"yes", false},   {"1", false},    {"", false},        {"   ", false},   {"true false", false},
      {"truee", false}, {"\ntrue\n", true},
  };
  // The review mode key is left unset, as a match would hold three of these flags at false. White
  // space is trimmed at the ends only, so "\ntrue\n" passes and "true false" does not.
  for (const Flag& flag : kFlags) {
    for (const auto& c : cases) {
      remote->Set(flag.key, c.value);
      EXPECT_EQ(flag.read(), c.expected) << flag.key << " = '" << c.value << "'";
    }
  }
}

TEST_F(RemoteDataTest, NumbersReadADecimalWholeNumberElseTheirDefault) {
  const struct {
    const char* value;
    bool parses;
    // Compared only when the text parses; otherwise the number's own fallback is expected, such as
    // 60 for the time interval.
    int expected;
  } cases[] = {
      {"15", true, 15},  {"  42 ", true, 42}, {"+3", true, 3},     {"-2", true, -2},      {"0", true, 0},
      {"abc", false, 0}, {"", false, 0},      {"12.5", false, 0},  {"1e3", false, 0},     {"0x10", false, 0},
      {"+-3", false, 0}, {"--3", false, 0},   {"3 4", false, 0},   {"99999999999", false, 0}, {"+", false, 0},
  };
  // One sign is accepted and negative values pass through unclamped, but text left over after the
  // digits rejects the whole value: "12.5" gives the default, not 12. 99999999999 does not fit a
  // 32-bit int and gives the default too.
  for (const Number& number : kNumbers) {
    for (const auto& c : cases) {
      remote->Set(number.key, c.value);
      EXPECT_EQ(number.read(), c.parses ? c.expected : number.fallback) << number.key << " = '" << c.value << "'";
    }
  }
}

TEST_F(RemoteDataTest, TheIntervalDependencyIsTheRawTextOrAnd) {
  // Setting an unrelated key marks the fake as loaded, which tests a missing key rather than a
  // configuration that is not there yet.
  remote->Set("other", "x");
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY(), "AND");
  // Unlike flags and numbers, this text is neither trimmed nor changed in case, so code comparing
  // it sees the spaces.
  remote->Set(RemoteData::kIntervalDependencyKey, " or ");
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY(), " or ");
  remote->Set(RemoteData::kIntervalDependencyKey, "");
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY(), "AND");
}

TEST_F(RemoteDataTest, ReviewModeMatchesTheAppVersionExactly) {
  const struct {
    const char* value;
    bool reviewMode;
  } cases[] = {
      {"1.2.3", true}, {"  1.2.3 ", true}, {"1.2.3b", false}, {"1.2", false},
      {"v1.2.3", false}, {"1.2.3.0", false}, {"", false},
  };
  for (const auto& c : cases) {
    remote->Set(RemoteData::kReviewModeKey, c.value);
    EXPECT_EQ(RemoteData::REVIEW_MODE(), c.reviewMode) << "'" << c.value << "'";
  }
}

TEST_F(RemoteDataTest, ABlankValueIsNoReviewModeEvenWithoutAVersion) {
  engine::Application::SetIdentity("Studio", "Shop", "com.studio.shop", "");
  // Once trimmed, this would equal the missing version, so a blank value has to be ruled out
  // separately.
  remote->Set(RemoteData::kReviewModeKey, "   ");
  EXPECT_FALSE(RemoteData::REVIEW_MODE());
}

TEST_F(RemoteDataTest, ReviewModeTurnsTheAdSwitchesOffButNotThePacing) {
  for (const Flag& flag : kFlags) remote->Set(flag.key, "true");
  for (const Number& number : kNumbers) remote->Set(number.key, "7");
  remote->Set(RemoteData::kReviewModeKey, "1.2.3");

  // The three ad switches turn false although "true" is stored, while the rewarded reset flag
  // stays true.
  for (const Flag& flag : kFlags) EXPECT_EQ(flag.read(), !flag.offInReviewMode) << flag.key;
  for (const Number& number : kNumbers) EXPECT_EQ(number.read(), 7) << number.key;

  // With a version that does not match, the same stored values read true again, so review mode
  // only masks them.
  remote->Set(RemoteData::kReviewModeKey, "1.2.4");
  for (const Flag& flag : kFlags) EXPECT_TRUE(flag.read()) << flag.key;
}

TEST_F(RemoteDataTest, EveryReadAsksTheRemoteConfigurationAgain) {
  remote->Set(RemoteData::kTimeIntervalKey, "30");
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_TIME_INTERVAL(), 30);
  // A reader that kept its first result would still return 30 here.
  remote->Set(RemoteData::kTimeIntervalKey, "45");
  EXPECT_EQ(RemoteData::INTERSTITIAL_AD_TIME_INTERVAL(), 45);
}

}  // namespace
