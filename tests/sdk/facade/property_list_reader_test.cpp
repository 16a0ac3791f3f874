/*
 * Checks how a property list is read into a flat dictionary of texts. Most cases go through a
 * helper that wraps entries in a complete list, while the last test passes whole texts to check
 * the root itself. Plain values are brought to one written form, and values that are not plain are
 * left out without losing the rest.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/facade/property_list_reader.h"
#include "tests/support/engine_fixture.h"

namespace {

using Vexta::PropertyListReader;

std::string List(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries + "</dict>\n</plist>\n";
}

class PropertyListReaderTest : public testing_support::EngineTest {};

TEST_F(PropertyListReaderTest, EachPlainValueBecomesItsText) {
  struct Case {
    const char* value;
    const char* text;
  };
  // Numbers are parsed and written anew, so 06 becomes 6, 2.50 becomes 2.5 and 1e3 becomes 1000.
  // Booleans become capital words, the form the switches compare with. A date stays as written,
  // and data only loses the spaces around it.
  const Case cases[] = {
      {"<string>qN4w Tz8</string>", "qN4w Tz8"},
      {"<string></string>", ""},
      {"<string>a &amp; b</string>", "a & b"},
      {"<integer>06</integer>", "6"},
      {"<integer> -3 </integer>", "-3"},
      {"<real>2.50</real>", "2.5"},
      {"<real>6.0</real>", "6"},
      {"<real>1e3</real>", "1000"},
      {"<true/>", "TRUE"},
      {"<false/>", "FALSE"},
      {"<date>2026-06-01T00:00:00Z</date>", "2026-06-01T00:00:00Z"},
      {"<data> AAEC </data>", "AAEC"},
  };
  for (const Case& c : cases) {
    const auto read = PropertyListReader::ReadRootDictionary(List(std::string("<key>k</key>") + c.value));
    ASSERT_TRUE(read) << c.value;
    EXPECT_EQ(read->at("k"), c.text) << c.value;
  }
}

TEST_F(PropertyListReaderTest, WhatIsNoPlainValueIsLeftOutAndTheRestKept) {
  const auto read = PropertyListReader::ReadRootDictionary(List(
      "<key>nested</key><dict><key>a</key><string>b</string></dict>\n"
      "<key>list</key><array><string>x</string></array>\n"
      "<key>broken</key><integer>12abc</integer>\n"
      "<key>twice</key><string>first</string>\n"
      "<key>kept</key><string>yes</string>\n"
      "<key>twice</key><string>second</string>\n"));
  ASSERT_TRUE(read);
  // The later value wins for a repeated key.
  EXPECT_EQ(*read, (PropertyListReader::Dictionary{{"kept", "yes"}, {"twice", "second"}}));
  // The dictionary, the array and the broken integer are the three entries left out, so three
  // warnings are the least to expect.
  EXPECT_GE(log.Count(engine::LogType::Warning, "Property list :: "), 3);
}

TEST_F(PropertyListReaderTest, ATextWithoutARootDictionaryGivesNone) {
  for (const char* text : {"", "not xml at all <", "<plist><array><string>x</string></array></plist>",
                           "<plist version=\"1.0\"><string>x</string></plist>"}) {
    EXPECT_FALSE(PropertyListReader::ReadRootDictionary(text)) << text;
  }
  // A dictionary at the very top is enough, without the plist element around it.
  EXPECT_TRUE(PropertyListReader::ReadRootDictionary("<dict><key>a</key><true/></dict>"));
}

}  // namespace
