/*
 * Checks which ad sources RevenueSources lets through to Facebook and to AppsFlyer. Read() takes
 * the remote parameters with the comma-separated lists, and the two checks answer from what was
 * last read and log their answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/revenue/revenue_sources.h"
#include "tests/framework/framework_fixture.h"

namespace {

// With the framework logger, whose lines reach the engine console.
class RevenueSourcesTest : public framework_testing::FrameworkTest {};

TEST_F(RevenueSourcesTest, ASourceIsAllowedWhenNotBlacklistedAndWhitelistedOrWithoutWhitelist) {
  // The blacklist wins: in the second case b is on both lists and is refused. Spaces around names
  // and empty items are ignored, so ",, a ," allows a.
  const struct {
    const char* whitelist;
    const char* blacklist;
    const char* source;
    bool allowed;
  } cases[] = {
      {"a, b", nullptr, "b", true},     {"a, b", "b", "b", false}, {"a,b", nullptr, "unknown", false},
      {nullptr, nullptr, "x", true},    {nullptr, " x ,y", "x", false}, {",, a ,", nullptr, "a", true},
      {"", "", "organic", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.whitelist ? c.whitelist : "(none)") + " / " + (c.blacklist ? c.blacklist : "(none)"));
    Tessarin::Firebase::RemoteParameters facebookLists, appsFlyerLists;
    if (c.whitelist) facebookLists["FB_REVENUE_WHITELIST"] = appsFlyerLists["AF_REVENUE_WHITELIST"] = c.whitelist;
    if (c.blacklist) facebookLists["FB_REVENUE_BLACKLIST"] = appsFlyerLists["AF_REVENUE_BLACKLIST"] = c.blacklist;

    // Each network reads its own lists only.
    Vexta::RevenueSources sources;
    sources.Read(facebookLists);
    EXPECT_EQ(sources.IsFacebookAllowed(c.source), c.allowed);
    EXPECT_TRUE(sources.IsAppsFlyerAllowed(c.source));
    // Replaces the earlier lists instead of adding to them: the Facebook keys are absent here, so
    // Facebook allows the source again.
    sources.Read(appsFlyerLists);
    EXPECT_TRUE(sources.IsFacebookAllowed(c.source));
    EXPECT_EQ(sources.IsAppsFlyerAllowed(c.source), c.allowed);
  }
}

TEST_F(RevenueSourcesTest, EachCheckIsLogged) {
  Vexta::RevenueSources sources;
  sources.Read({{"FB_REVENUE_BLACKLIST", "organic"}});
  // The results are dropped because the log lines are what is checked. Only a Facebook list was
  // read, so the same source gives False here and True for AppsFlyer.
  sources.IsFacebookAllowed("organic");
  sources.IsAppsFlyerAllowed("organic");
  EXPECT_TRUE(log.Contains("AdImpressionTracker :: IsFbWhitelisted :: source=>organic :: isWhitelisted=>False"));
  EXPECT_TRUE(log.Contains("AdImpressionTracker :: IsAfWhitelisted :: source=>organic :: isWhitelisted=>True"));
}

}  // namespace
