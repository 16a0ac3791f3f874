/*
 * Checks scheme matching and web address detection on one table, where an address can have the
 * https scheme and still fail as a web address for want of a host.
 */
#include "engine/core/url_scheme.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlSchemeTest, SchemesCompareWithoutCaseAndWebAddressesNeedAHost) {
  struct Case {
    const char* url;
    bool https;
    bool web;
  };
  const Case cases[] = {
      {"https://example.com", true, true},   {"HTTPS://example.com", true, true}, {"HtTpS://x", true, true},
      {"http://example.com", false, true},   {"HTTP://example.com", false, true}, {"https://", true, false},
      {"https:///path", true, false},        {"https:// host", true, false},      {"https:example.com", false, false},
      {"httpsx://example.com", false, false}, {"market://details", false, false}, {"", false, false},
      {"javascript:alert(1)", false, false}, {"/https://x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::UrlHasScheme(c.url, "https"), c.https) << c.url;
    EXPECT_EQ(engine::IsWebUrl(c.url), c.web) << c.url;
  }
  EXPECT_TRUE(engine::UrlHasScheme("MARKET://details?id=x", "market"));
}

}  // namespace
