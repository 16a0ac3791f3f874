/*
 * Checks how locale codes become the player's languages, how languages and their names convert,
 * and how the phone's own locale is read through Java. The last part scripts the device's locale,
 * then makes the Java call itself fail.
 */
#include <gtest/gtest.h>

#include "platform/android/player/system_language.h"
#include "tests/platform/android/device_test_fixture.h"

namespace {

using namespace platform::android;

TEST(SystemLanguageTest, LocaleCodesMapToThePlayersLanguages) {
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage expected;
  };
  // Rows cover the older codes iw and in, letter case in both codes (EN, hk), and Chinese, where
  // the country picks the script: CN is simplified, TW and HK traditional.
  const Case cases[] = {
      {"en", "US", SystemLanguage::English},       {"EN", "", SystemLanguage::English},
      {"he", "IL", SystemLanguage::Hebrew},        {"iw", "IL", SystemLanguage::Hebrew},
      {"in", "ID", SystemLanguage::Indonesian},    {"nb", "NO", SystemLanguage::Norwegian},
      {"zh", "CN", SystemLanguage::ChineseSimplified}, {"zh", "TW", SystemLanguage::ChineseTraditional},
      {"zh", "hk", SystemLanguage::ChineseTraditional}, {"sr", "RS", SystemLanguage::SerboCroatian},
      {"hi", "IN", SystemLanguage::Unknown},       {"", "", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLanguageOfLocale(c.language, c.country), c.expected) << c.language << "-" << c.country;
  }
  EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(SystemLanguageNamed("Hebrew"), SystemLanguage::Hebrew);
  // Names must match exactly, unlike locale codes, where case is ignored.
  EXPECT_EQ(SystemLanguageNamed("hebrew"), std::nullopt);
}

class DeviceLanguageTest : public android_testing::DeviceTest {};

TEST_F(DeviceLanguageTest, ThePhonesLanguageIsReadFromItsLocale) {
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::English);
  device->locale().SetScript({true, "he", "IL"});
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Hebrew);
  device->locale().SetScript({false, "", ""});
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Unknown);
  // A Java exception must end as Unknown, just like a missing locale, and not reach the caller.
  device->ThrowOnCall(kLocaleClass, "getDefault", "java.lang.SecurityException", "no locale");
  EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::Unknown);
}

}  // namespace
