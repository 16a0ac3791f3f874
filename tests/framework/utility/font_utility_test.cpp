/*
 * Checks which characters the default font can show and what is logged when a text holds one it
 * lacks. Both tests use the engine fixture for the font and its captured log.
 */
#include <gtest/gtest.h>

#include "framework/utility/font_utility.h"
#include "tests/support/engine_fixture.h"

namespace {

using FontUtilityTest = testing_support::EngineTest;
using Tessarin::Utility::FontUtility;

TEST_F(FontUtilityTest, TheDefaultFontShowsLatinTextAndReportsWhatItLacks) {
  const auto font = FontUtility::DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(FontUtility::FontHasCharacter(*font, U'é'));
  EXPECT_TRUE(FontUtility::ValidateText(*font, "Prices: $12.50, café"));
  EXPECT_FALSE(FontUtility::FontHasCharacter(*font, U'\U0001F9FE'));  // a receipt emoji
  EXPECT_FALSE(FontUtility::ValidateText(*font, "Total \U0001F9FE due"));
  // The number in brackets is the code point in decimal: 0x1F9FE is 129534.
  EXPECT_TRUE(log.Contains("Unsupported character \U0001F9FE (129534) in text Total \U0001F9FE due"));
}

TEST_F(FontUtilityTest, TheWarningShowsTheTextAsGivenWhateverBracesItHolds) {
  const auto font = FontUtility::DefaultFont();
  ASSERT_NE(font, nullptr);
  // Braces mark placeholders in a format string. If the text were used as part of one, {0} would
  // be replaced or a lone brace rejected, so each text has to show up in the warning unchanged.
  for (const std::string text : {"{ \U0001F9FE", "} \U0001F9FE", "{0} \U0001F9FE", "{1}{2} \U0001F9FE {{x}}"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(FontUtility::ValidateText(*font, text));
    EXPECT_TRUE(log.Contains("Unsupported character \U0001F9FE (129534) in text " + text));
  }
}

}  // namespace
