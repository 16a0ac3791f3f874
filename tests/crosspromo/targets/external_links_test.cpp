/*
 * Checks the two gates an external link passes: the rewrite of store web pages into store app
 * links, and the choice of which addresses may be opened at all. The rewrite is compared as text
 * without a fixture, while opening needs the framework fixture for its log.
 */
#include <gtest/gtest.h>

#include "crosspromo/targets/external_links.h"
#include "engine/core/application.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin::CrossPromo;

TEST(ExternalLinksTest, OnlyTheStoresWebHostAndItsSubDomainsBecomeStoreAppLinks) {
  struct Case {
    const char* location;
    const char* link;
  };
  // A rewritten link keeps the query and drops path and fragment, and without a query no "?" is
  // left behind. Letter case, port and user name do not hide the store's host. Lookalike hosts,
  // the host's name inside a query and relative paths come back unchanged.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.game&hl=en#top",
       "market://details?id=com.example.game&hl=en"},
      {"https://PLAY.google.com:443/store/apps/details?id=a", "market://details?id=a"},
      {"https://user@www.play.google.com/store?id=b", "market://details?id=b"},
      {"https://play.google.com/store/apps/details", "market://details"},
      {"https://play.google.com.evil.example/details?id=c", "https://play.google.com.evil.example/details?id=c"},
      {"https://notplay.google.com/details?id=d", "https://notplay.google.com/details?id=d"},
      {"https://evil.example/?next=play.google.com", "https://evil.example/?next=play.google.com"},
      {"/relative/play.google.com?id=e", "/relative/play.google.com?id=e"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoreLinkFor(c.location), c.link) << c.location;
}

class OpeningTest : public framework_testing::FrameworkTest {};

TEST_F(OpeningTest, OnlyWebAndStoreAddressesAreOpened) {
  const char* opened[] = {"https://example.com/game", "HTTP://example.com", "market://details?id=a"};
  // The last three have no usable scheme: none, an empty text, and an empty name before "://".
  const char* refused[] = {"intent://scan/#Intent;scheme=zxing;end", "javascript:alert(1)", "file:///data/secret",
                           "content://contacts", "example.com/no-scheme", "", "://nothing"};
  for (const char* url : opened) EXPECT_TRUE(OpenExternalUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(OpenExternalUrl(url)) << url;
  // Accepted addresses arrive unchanged and in call order.
  EXPECT_EQ(engine::Application::openedUrls(), std::vector<std::string>(std::begin(opened), std::end(opened)));
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[CP] Not opening"), static_cast<int>(std::size(refused)));
}

}  // namespace
