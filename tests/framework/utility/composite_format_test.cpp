#include <gtest/gtest.h>

#include "framework/utility/composite_format.h"

namespace {

using Tessarin::FormatArgument;
using Tessarin::FormatComposite;
using Tessarin::FormatException;
using Tessarin::FormatString;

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

TEST(FormatStringTest, FillsItemsWithAlignmentAndNumberSpecifiers) {
  const std::vector<FormatArgument> arguments = {3.14159, "ab", 1234567, -42, 0.125, "\xD7\x90\xD7\x91"};
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"{0}", "3.14159"},
      {"[{0,-5:F2}]", "[3.14 ]"},
      {"[{0,8:F3}]", "[   3.142]"},
      {"[{1,4}] [{1,-4}]", "[  ab] [ab  ]"},
      {"{1:F2}", "ab"},  // texts take no specifier
      {"{{{1}}}", "{ab}"},
      {"}}{{", "}{"},
      {"{2:N0} {2:N2} {2:D9} {3:D4}", "1,234,567 1,234,567.00 001234567 -0042"},
      {"{2:X} {2:x8}", "12D687 0012d687"},
      {"{0:E2} {2:e}", "3.14E+000 1.234567e+006"},
      {"{4:P1} {4:G}", "12.5 % 0.125"},
      {"{3:F1} {3:F0} {3}", "-42.0 -42 -42"},
      {"[{5,3}]", "[ \xD7\x90\xD7\x91]"},  // alignment counts characters, not bytes
      {"{ 1 , 3 }", " ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatString(c.format, arguments), c.expected) << c.format;
}

TEST(FormatStringTest, MalformedItemsBadIndexesAndUnknownSpecifiersThrow) {
  const std::vector<FormatArgument> arguments = {1.5, "text"};
  for (const char* format : {"{2}", "{0} {", "}", "{0", "{x}", "{0,}", "{0,-}", "{0:{1}}", "{0:Q}", "{0:F1x}",
                             "{0:D}", "{0:X2}"}) {
    EXPECT_THROW(FormatString(format, arguments), FormatException) << format;
  }
  EXPECT_EQ(FormatString("no items", {}), "no items");
}

}  // namespace
