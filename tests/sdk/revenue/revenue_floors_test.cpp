/*
 * Feeds ad revenues to the running tracker and checks which floor events reach Firebase, AppsFlyer
 * and Facebook, and how many Facebook purchases. The tracker adds each revenue to a lifetime total
 * kept under QD_LIFETIME_REVENUE, and the floors between the old and the new total decide what is
 * sent. A stored total has to be in place before StartSdk(), because the tracker is made during
 * that call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/key_value_store.h"
#include "sdk/revenue/revenue_floors.h"
#include "tests/sdk/revenue/revenue_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class RevenueFloorsTest : public sdk_testing::RevenueTest {
 protected:
  // The revenue events sent so far to each network.
  Strings FirebaseFloorEvents() const {
    Strings names;
    for (const std::string& name : AnalyticsEventNames()) {
      if (name.starts_with("ad_revenue_over_")) names.push_back(name);
    }
    return names;
  }
  // Unfiltered, unlike the Firebase list: an AppsFlyer event of another kind would also fail the
  // comparisons.
  Strings AppsFlyerEvents() const {
    Strings names;
    for (const auto& event : attribution->events()) names.push_back(event.name);
    return names;
  }
  Strings FacebookEvents() const {
    Strings names;
    for (const auto& event : facebook->appEvents()) names.push_back(event.name);
    return names;
  }
  std::size_t Purchases() const { return facebook->purchases().size(); }
};

struct FloorCase {
  const char* name;
  std::optional<std::string> storedLifetime;  // as an earlier run left it
  std::vector<double> revenues;
  std::map<std::string, std::string> remote;
  Strings firebase;
  Strings appsFlyer;
  Strings facebook;
  std::size_t purchases;
};

const Strings kAllFacebookUpTo2_5 = {
    "ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd", "ad_revenue_0_40_usd", "ad_revenue_0_50_usd",
    "ad_revenue_0_60_usd", "ad_revenue_0_70_usd", "ad_revenue_0_80_usd", "ad_revenue_0_90_usd", "ad_revenue_1_00_usd",
    "ad_revenue_1_50_usd", "ad_revenue_2_00_usd", "ad_revenue_2_50_usd"};

// The values differ in case and both count as on: AppsFlyer events and purchases are expected with
// them and not without. Like the list above, this must be defined before kFloorCases, which copies
// it while the file's globals are initialized in order of definition.
const std::map<std::string, std::string> kSwitchesOn = {{"AF_TRACKING_IMPRESSION", "true"},
                                                        {"FB_TRACKING_IMPRESSION", "TRUE"}};

std::map<std::string, std::string> SwitchesOnWith(std::string key, std::string value) {
  auto remote = kSwitchesOn;
  remote[std::move(key)] = std::move(value);
  return remote;
}

// Firebase announces a floor when old total <= floor < new total, Facebook when old < floor <=
// new. Going from 0 to 0.1 therefore sends ad_revenue_0_10_usd but no Firebase event, and going
// from 0.1 to 0.15 sends ad_revenue_over_0_1 but nothing to Facebook. Purchases are not one per
// Facebook event: 2.5 gives 13 events and 10 purchases. AppsFlyer has floors of its own, the
// lowest here being 0.3.
const FloorCase kFloorCases[] = {
    {"FromFiveCentsPastTheFirstFloor", std::nullopt, {0.05, 0.06}, kSwitchesOn,
     {"ad_revenue_over_0_1"}, {}, {"ad_revenue_0_10_usd"}, 1},
    {"ExactlyOnAFloorReachesOnlyTheFacebookOne", std::nullopt, {0.1}, kSwitchesOn,
     {}, {}, {"ad_revenue_0_10_usd"}, 1},
    {"OneAtATime", std::nullopt, {0.15, 0.1, 0.1}, kSwitchesOn,
     {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"}, {"ad_revenue_over_0_3"},
     {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}, 3},
    {"SeveralAtOnce", std::nullopt, {2.5}, kSwitchesOn,
     {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3", "ad_revenue_over_0_4",
      "ad_revenue_over_0_5", "ad_revenue_over_1", "ad_revenue_over_2"},
     {"ad_revenue_over_0_3", "ad_revenue_over_0_4", "ad_revenue_over_0_5", "ad_revenue_over_0_7", "ad_revenue_over_1",
      "ad_revenue_over_2"},
     kAllFacebookUpTo2_5, 10},
    // A total left exactly on a floor has not announced it yet.
    {"AStoredTotalExactlyOnAFloorStillAnnouncesIt", "0.1", {0.05}, kSwitchesOn,
     {"ad_revenue_over_0_1"}, {}, {}, 0},
    {"AStoredTotalRepeatsNothing", "0.35", {0.1}, kSwitchesOn,
     {"ad_revenue_over_0_4"}, {"ad_revenue_over_0_4"}, {"ad_revenue_0_40_usd"}, 1},
    {"SwitchesOffSendOnlyFirebaseAndTheFacebookFloors", std::nullopt, {0.35}, {},
     {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"}, {},
     {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}, 0},
    // The test's install is organic; purchases do not depend on the lists.
    {"ABlacklistedSourceGetsNoFloorEvents", std::nullopt, {0.35},
     SwitchesOnWith("FB_REVENUE_BLACKLIST", "paid, organic"),
     {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"}, {"ad_revenue_over_0_3"}, {}, 3},
    {"AWhitelistWithoutTheSourceRefusesIt", std::nullopt, {0.35},
     SwitchesOnWith("AF_REVENUE_WHITELIST", "paid"),
     {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"}, {},
     {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}, 3},
};

class RevenueFloorCasesTest : public RevenueFloorsTest, public testing::WithParamInterface<FloorCase> {};

TEST_P(RevenueFloorCasesTest, EachFloorIsAnnouncedOnceWhenTheLifetimeRevenuePassesIt) {
  const FloorCase& c = GetParam();
  if (c.storedLifetime) platform::KeyValueStore::Default().SetString("QD_LIFETIME_REVENUE", *c.storedLifetime);
  // As attribution stores it for this install.
  platform::KeyValueStore::Default().SetString("VEXTA_ad_source", "organic");
  StartSdk(c.remote);
  // Summed one revenue at a time from the stored total, since the stored text is compared exactly
  // and another order of adding could round differently.
  double expected = c.storedLifetime ? std::stod(*c.storedLifetime) : 0;
  for (double revenue : c.revenues) {
    Track(revenue);
    expected += revenue;
  }
  // No frame is stepped after Track(), so the events and the stored total must be complete when it
  // returns.
  EXPECT_EQ(FirebaseFloorEvents(), c.firebase);
  EXPECT_EQ(AppsFlyerEvents(), c.appsFlyer);
  EXPECT_EQ(FacebookEvents(), c.facebook);
  EXPECT_EQ(Purchases(), c.purchases);
  EXPECT_DOUBLE_EQ(Tracker()->lifetimeRevenue(), expected);
  EXPECT_EQ(platform::KeyValueStore::Default().GetString("QD_LIFETIME_REVENUE"), Vexta::InvariantNumberText(expected));
}

// GoogleTest needs parameter names that are unique and hold only letters, digits or underscores,
// so the name of a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, RevenueFloorCasesTest, testing::ValuesIn(kFloorCases),
                         [](const testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.name); });

TEST_F(RevenueFloorsTest, AcrossARestartTheFloorsGoOnFromTheStoredTotal) {
  StartSdk(kSwitchesOn);
  Track(0.25);
  ASSERT_EQ(FirebaseFloorEvents(), (Strings{"ad_revenue_over_0_1", "ad_revenue_over_0_2"}));

  NewRun();
  // NewRun() replaces the attribution and mediation simulations but not this one; if kept, it
  // would still hold the 0.10 and 0.20 events of the first run.
  facebook = std::make_shared<platform::vendors::SimulatedFacebookSdk>();
  platform::vendors::FacebookSdk::Install(facebook);
  StartSdk(kSwitchesOn);
  EXPECT_DOUBLE_EQ(Tracker()->lifetimeRevenue(), 0.25);
  // 0.25 + 0.1 = 0.35 passes only the 0.3 floor; starting again from zero would reach 0.1 and send
  // ad_revenue_0_10_usd instead.
  Track(0.1);
  EXPECT_EQ(FirebaseFloorEvents(), (Strings{"ad_revenue_over_0_3"}));
  EXPECT_EQ(AppsFlyerEvents(), (Strings{"ad_revenue_over_0_3"}));
  EXPECT_EQ(FacebookEvents(), (Strings{"ad_revenue_0_30_usd"}));
}

TEST_F(RevenueFloorsTest, ARevenueThatIsNotAFiniteNonNegativeNumberIsIgnoredButTheImpressionStillGoesOut) {
  StartSdk(kSwitchesOn);
  // Makes the total nonzero, so that a reset would show too, yet keeps it below the lowest floor,
  // so no Facebook event is due.
  Track(0.05, "before");
  for (double revenue : {std::nan(""), std::numeric_limits<double>::infinity(), -0.5}) {
    SCOPED_TRACE(revenue);
    Track(revenue);
    EXPECT_DOUBLE_EQ(Tracker()->lifetimeRevenue(), 0.05);
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning, Vexta::AdImpressionTracker::BadRevenueWarning), 3);
  EXPECT_TRUE(FacebookEvents().empty());
  // One impression with a good revenue and three with a refused one make four requests.
  ASSERT_TRUE(UntilRequests(4));
  EXPECT_TRUE(UntilAllDelivered());
}

TEST_F(RevenueFloorsTest, AStoredTotalThatIsNotAUsableNumberStartsFromZero) {
  // Both nan and -3 can be parsed as numbers but are refused like abc. The store outlives
  // NewRun(), so the new tracker reads the value written just before it.
  for (const char* stored : {"nan", "-3", "abc"}) {
    SCOPED_TRACE(stored);
    platform::KeyValueStore::Default().SetString("QD_LIFETIME_REVENUE", stored);
    NewRun();
    StartSdk();
    EXPECT_EQ(Tracker()->lifetimeRevenue(), 0);
  }
}

TEST(RevenueFloorNamesTest, FloorsAreWrittenInTheirInvariantForm) {
  const struct {
    double floor;
    const char* over;
    const char* facebook;
  } cases[] = {{0.1, "ad_revenue_over_0_1", "ad_revenue_0_10_usd"},
               {0.7, "ad_revenue_over_0_7", "ad_revenue_0_70_usd"},
               {1, "ad_revenue_over_1", "ad_revenue_1_00_usd"},
               {1.5, "ad_revenue_over_1_5", "ad_revenue_1_50_usd"},
               {50, "ad_revenue_over_50", "ad_revenue_50_00_usd"}};
  // The first name uses the shortest form of the number, the second two decimals, with an
  // underscore for the point: 1.5 gives 1_5 and 1_50, 1 gives 1 and 1_00.
  for (const auto& c : cases) {
    EXPECT_EQ(Vexta::OverFloorEventName(c.floor), c.over);
    EXPECT_EQ(Vexta::FacebookFloorEventName(c.floor), c.facebook);
  }
}

}  // namespace
