/*
 * Checks letter case changes, the search for right-to-left characters and the reordering of mixed
 * text for display. Text outside ASCII is written as UTF-8 bytes, so expected values do not depend
 * on the source file's encoding.
 */
#include <gtest/gtest.h>

#include "framework/utility/errors.h"
#include "framework/utility/text_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using Tessarin::Utility::TextCaseFormat;
using Tessarin::Utility::TextUtility;

TEST(TextUtilityTest, ChangesLetterCase) {
  struct Case {
    std::string text;
    TextCaseFormat format;
    const char* locale;
    std::string expected;
  };
  // Upper case can lengthen a text, as the sharp s becomes SS, and depends on the locale, as the
  // Turkish i gains a dot. In sentence case the point in 1.5 starts no new sentence. Title case
  // raises only first letters and leaves the rest, so bROWN becomes BROWN.
  const Case cases[] = {
      {"MiXed", TextCaseFormat::Raw, "", "MiXed"},
      {"stra\xC3\x9F" "e", TextCaseFormat::UpperCase, "", "STRASSE"},
      {"\xC3\x89T\xC3\x89", TextCaseFormat::LowerCase, "", "\xC3\xA9t\xC3\xA9"},
      {"istanbul", TextCaseFormat::UpperCase, "tr", "\xC4\xB0STANBUL"},
      {"hello WORLD. how ARE you? fine!", TextCaseFormat::SentenceCase, "", "Hello world. How are you? Fine!"},
      {"version 1.5 is OUT", TextCaseFormat::SentenceCase, "", "Version 1.5 is out"},
      {"the quick bROWN \xC3\xA9lan", TextCaseFormat::TitleCase, "", "The Quick BROWN \xC3\x89lan"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextUtility::ToCase(c.text, c.format, c.locale), c.expected) << c.text;
  // 9 is no value of the enum; it has to throw, not return the text unchanged.
  EXPECT_THROW(TextUtility::ToCase("x", static_cast<TextCaseFormat>(9)), ArgumentException);
}

class RightToLeftTest : public framework_testing::FrameworkTest {};

TEST_F(RightToLeftTest, FindsRightToLeftCharactersAndReportsBrokenText) {
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft("plain text 123"));
  EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft("abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"));  // Hebrew
  EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"));  // Arabic
  EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(0x05D0));
  EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(0x0627));
  EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat('a'));

  // The byte FF cannot occur in UTF-8. Such text gives false and a log entry instead of an
  // exception, and the dump shows its bytes in hex: 61 62 ff.
  EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft("ab\xFF"));
  EXPECT_TRUE(log.Contains("Exception in Right-To-Left text validation.\nOriginal string:\nab\xFF\nHex string dump:\n"
                           "61 62 ff\nInner exception:\n"));
}

TEST(TextUtilityTest, ReordersBidirectionalTextForDisplay) {
  // Hebrew letters alef, bet, gimel in logical order read right to left on screen.
  EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("\xD7\x90\xD7\x91\xD7\x92"),
            "\xD7\x92\xD7\x91\xD7\x90");
  EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("abc"), "abc");
  // Only the Hebrew run is turned round. The Latin part and the space keep their place on the
  // left.
  EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("ab \xD7\x90\xD7\x91"), "ab \xD7\x91\xD7\x90");
}

}  // namespace
