/*
 * Checks placeholder filling against a table of formats, and that arguments are rendered on demand
 * through a callback.
 */
#include <gtest/gtest.h>

#include "framework/utility/composite_format.h"

namespace {

using Tessarin::FormatComposite;

TEST(CompositeFormatTest, FillsIndexesAndEscapesAndKeepsMalformedFormatsAsTheyAre) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // Two arguments are offered, so {2} is out of range and the format comes back unchanged.
  // Alignment and format parts are accepted but have no effect: "{0,5:N2}" gives "a" without
  // padding.
  const Case cases[] = {
      {"plain", "plain"},
      {"{0} and {1}", "a and b"},
      {"{1}{0}{1}", "bab"},
      {"{{0}} is {0}", "{0} is a"},
      {"{0,5:N2}|{1:x}", "a|b"},
      {"{ 0}", "a"},
      {"open { brace", "open { brace"},
      {"close } brace", "close } brace"},
      {"{2} is out of range", "{2} is out of range"},
      {"{x} is not an index", "{x} is not an index"},
      {"{0", "{0"},
      {"{0:{bad}}", "{0:{bad}}"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatComposite(c.format, 2, [](std::size_t i) { return std::string(i == 0 ? "a" : "b"); }), c.expected)
        << c.format;
  }
}

TEST(CompositeFormatTest, RendersOnlyTheArgumentsTheFormatNames) {
  std::vector<std::size_t> rendered;
  FormatComposite("{2} {2}", 3, [&](std::size_t i) {
    rendered.push_back(i);
    return std::string("x");
  });
  // The index appears twice because the callback runs once per placeholder, without caching;
  // arguments 0 and 1 are never asked for.
  EXPECT_EQ(rendered, (std::vector<std::size_t>{2, 2}));
}

}  // namespace
