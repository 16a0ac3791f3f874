#include <gtest/gtest.h>

#include "framework/metadata/application_metadata_service.h"
#include "framework/metadata/system_locale_provider.h"
#include "platform/android/bridge/java_references.h"
#include "platform/android/device/system_locale.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using namespace Tessarin::Metadata;

class MetadataTest : public ServicesTest {
 protected:
  // The script has to be in place before Initialize, which reads the locale from the device. With
  // hasDefault false the phone reports no default locale, even though a language and a country are
  // filled in.
  void DeviceLocale(std::string language, std::string country, bool hasDefault = true) {
    device->locale().SetScript({hasDefault, std::move(language), std::move(country)});
    SystemLocaleProvider::Initialize();
  }
};

TEST_F(MetadataTest, TheDeviceLocaleBecomesACultureAndARegionWithoutEverFailing) {
  // Culture and region are resolved separately: "" with "FR" gives the invariant culture but
  // region FR, while "en" with "ZZ" keeps the language and falls back to region IV. Java's old
  // codes "iw", "in" and "ji" come out as "he", "id" and "yi", and casing is normalised, so "DE"
  // with "at" gives "de-AT".
  struct Case {
    const char* language;
    const char* country;
    const char* culture;
    const char* languageName;
    const char* region;
  };
  const Case cases[] = {
      {"de", "DE", "de-DE", "de", "DE"}, {"DE", "at", "de-AT", "de", "AT"},
      {"iw", "IL", "he-IL", "he", "IL"}, {"in", "ID", "id-ID", "id", "ID"},
      {"ji", "", "yi", "yi", "IV"},      {"en", "ZZ", "en", "en", "IV"},
      {"", "", "", "iv", "IV"},          {"xx", "YY", "", "iv", "IV"},
      {"", "FR", "", "iv", "FR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "-" + c.country);
    DeviceLocale(c.language, c.country);
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), c.culture);
    EXPECT_EQ(SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName(), c.languageName);
    EXPECT_EQ(SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(), c.region);
  }
}

TEST_F(MetadataTest, WithoutADeviceLocaleTheProcessCultureStands) {
  SystemLocaleProvider::Reset();
  EXPECT_TRUE(SystemLocaleProvider::CultureInfo().IsInvariant());  // before the load hook
  // "de" and "DE" are passed but not as a default, so they must not win over the process culture.
  DeviceLocale("de", "DE", false);
  EXPECT_EQ(SystemLocaleProvider::CultureInfo(), CultureInfo::CurrentCulture());
  EXPECT_EQ(SystemLocaleProvider::RegionInfo(), RegionInfo::CurrentRegion());

  // No Java side at all: a warning, never an error.
  device.reset();
  SystemLocaleProvider::Reset();
  SystemLocaleProvider::Initialize();
  EXPECT_EQ(SystemLocaleProvider::CultureInfo(), CultureInfo::CurrentCulture());
  // The log covers the whole test, so a count of 1 also shows that the missing default above gave
  // no such warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "The device locale cannot be read"), 1);
}

TEST_F(MetadataTest, AJavaFailureWhileReadingTheLocaleReleasesEveryHandle) {
  const std::string locale = "java.util.Locale";
  for (const char* member : {"getDefault", "getCountry", "getLanguage"}) {
    SCOPED_TRACE(member);
    log.Clear();
    device->ThrowOnCall(locale, member, "java.lang.RuntimeException", "no locale");
    const auto open = platform::android::JavaReferences::open();
    DeviceLocale("de", "DE");
    EXPECT_EQ(platform::android::JavaReferences::open(), open);
    EXPECT_EQ(SystemLocaleProvider::CultureInfo(), CultureInfo::CurrentCulture());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "The device locale cannot be read"), 1);
  }
  const auto open = platform::android::JavaReferences::open();
  DeviceLocale("de", "DE");
  EXPECT_EQ(platform::android::JavaReferences::open(), open) << "and on success";
  EXPECT_EQ(SystemLocaleProvider::CultureInfo().Name(), "de-DE");
}

TEST_F(MetadataTest, LinksFollowTheDeviceLanguageAndAskForTheMobileLayoutWhenWanted) {
  // The code "DE" is in upper case while the device reports "de", so the match has to ignore case.
  // The "?v=2" and "#top" parts show where the layout parameter goes: after an existing query with
  // "&", and before a fragment with "?".
  const std::string localized = R"("core_applicationMetadata": {
      "termsOfServiceUrl": "https://game.example/terms", "privacyPolicyUrl": "https://game.example/privacy?v=2",
      "localizedUrls": [{"isoLanguageCode": "DE", "privacyPolicyUrl": "https://game.example/de/privacy",
                         "termsOfServiceUrl": "https://game.example/de/terms#top"}]})";
  struct Case {
    const char* name;
    std::string node;
    std::optional<std::string> language;  // none: before the locale was read
    bool mobile;
    std::string privacy;
    std::string terms;
  };
  const Case cases[] = {
      {"the device language has links", localized, "de", false, "https://game.example/de/privacy",
       "https://game.example/de/terms#top"},
      {"mobile layout", localized, "de", true, "https://game.example/de/privacy?layout=mobile",
       "https://game.example/de/terms?layout=mobile#top"},
      {"another language", localized, "fr", false, "https://game.example/privacy?v=2", "https://game.example/terms"},
      {"a link with a query", localized, "fr", true, "https://game.example/privacy?v=2&layout=mobile",
       "https://game.example/terms?layout=mobile"},
      {"before the locale was read", localized, std::nullopt, false, "https://game.example/privacy?v=2",
       "https://game.example/terms"},
      {"no node", "", "de", true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ships its own JSON, so the configuration cached by the previous one has to go
    // first.
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Ship(c.node.empty() ? "{}" : "{" + c.node + "}");
    // Without this the case that has no language would still see the "fr" of the case before it.
    SystemLocaleProvider::Reset();
    if (c.language) DeviceLocale(*c.language, "");
    auto metadata = std::make_shared<ApplicationMetadataService>();
    metadata->Initialize();
    EXPECT_EQ(metadata->GetPrivacyPolicyUrl(c.mobile), c.privacy);
    EXPECT_EQ(metadata->GetTermsOfServiceUrl(c.mobile), c.terms);
    EXPECT_EQ(metadata->StoreApplicationIdentifier(), engine::Application::identifier());
  }
}

TEST_F(MetadataTest, TheFormerAttributionEndpointIsUpgraded) {
  // A new node has nothing to upgrade and returns false. Once it holds the former endpoint, the
  // call replaces it and returns true to report the change.
  ApplicationMetadataConfigNode node;
  EXPECT_FALSE(node.UpgradeVersion());
  node.advertisingAttributionReportEndpoint = ApplicationMetadataConfigNode::FormerAttributionReportEndpoint;
  EXPECT_TRUE(node.UpgradeVersion());
  EXPECT_EQ(node.advertisingAttributionReportEndpoint, ApplicationMetadataConfigNode::AttributionReportEndpoint);
}

}  // namespace
