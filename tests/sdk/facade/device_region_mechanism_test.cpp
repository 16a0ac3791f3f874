/*
 * Checks the conversion of three-letter country codes to two-letter ones, first on the table alone
 * and then through the facade with a scripted device. For the table, each code is converted and
 * ICU turns the result back, so a wrong row shows up against an independent source. Codes outside
 * the table must give an empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include <unicode/uloc.h>

#include "sdk/facade/device_region_mechanism.h"
#include "sdk/facade/vexta.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using Vexta::DeviceRegionMechanism;
using Vexta::VEXTA;

// The alpha-3 codes the device can give, as the table lists them.
constexpr const char* kTableCodes[] = {
    "AFG", "ALB", "ARE", "ARG", "ARM", "AUS", "AUT", "AZE", "BEL", "BGD", "BGR", "BHR", "BIH", "BLR", "BLZ", "BOL",
    "BRA", "BRN", "CAN", "CHE", "CHL", "CHN", "COL", "CRI", "CZE", "DEU", "DNK", "DOM", "DZA", "ECU", "EGY", "ESP",
    "EST", "ETH", "FIN", "FRA", "FRO", "GBR", "GEO", "GRC", "GRL", "GTM", "HKG", "HND", "HRV", "HUN", "IDN", "IND",
    "IRL", "IRN", "IRQ", "ISL", "ISR", "ITA", "JAM", "JOR", "JPN", "KAZ", "KEN", "KGZ", "KHM", "KOR", "KWT", "LAO",
    "LBN", "LBY", "LIE", "LKA", "LTU", "LUX", "LVA", "MAC", "MAR", "MCO", "MDV", "MEX", "MKD", "MLT", "MNE", "MNG",
    "MYS", "NGA", "NIC", "NLD", "NOR", "NPL", "NZL", "OMN", "PAK", "PAN", "PER", "PHL", "POL", "PRI", "PRT", "PRY",
    "QAT", "ROU", "RUS", "RWA", "SAU", "SCG", "SEN", "SGP", "SLV", "SRB", "SVK", "SVN", "SWE", "SYR", "TAJ", "THA",
    "TKM", "TTO", "TUN", "TUR", "TWN", "UKR", "URY", "USA", "UZB", "VEN", "VNM", "YEM", "ZAF", "ZWE"};
// Pins the number of codes, so an entry dropped from the list stops the build and does not quietly
// shrink the test.
static_assert(std::size(kTableCodes) == 126);

// ICU's alpha-3 code of an alpha-2 region.
std::string IcuAlpha3(const std::string& alpha2) { return uloc_getISO3Country(("und_" + alpha2).c_str()); }

TEST(DeviceRegionTableTest, EveryCodeOfTheTableMapsToTheRegionTheStandardGivesItExceptTheTwoOldRows) {
  for (const std::string code : kTableCodes) {
    const std::string alpha2 = DeviceRegionMechanism::ConvertISO3ToISO2(code);
    // An unmapped code gives an empty text, for which the way back through ICU would mean nothing.
    ASSERT_EQ(alpha2.size(), 2u) << code;
    // These two cannot make the round trip: TAJ gives TJ, whose standard code is TJK, and SCG
    // gives CS, a region that has been withdrawn.
    if (code == "SCG" || code == "TAJ") continue;
    EXPECT_EQ(IcuAlpha3(alpha2), code) << code << " -> " << alpha2;
  }
}

TEST(DeviceRegionTableTest, CodesAreReadInAnyCaseAndAnythingElseGivesNothing) {
  struct Case {
    const char* iso3;
    const char* iso2;
  };
  // TJK gives nothing because the table has that country under TAJ. A code must match as a whole,
  // so two letters, four letters or a trailing space find no row, while the case of the letters
  // does not matter. AFG and ZWE are the two ends of the list.
  const Case cases[] = {{"deu", "DE"}, {"SCG", "CS"}, {"TAJ", "TJ"}, {"TJK", ""}, {"uSa", "US"}, {"", ""},
                        {"XYZ", ""},   {"DE", ""},    {"DEUX", ""}, {"DE ", ""},  {"ZWE", "ZW"}, {"AFG", "AF"}};
  for (const Case& c : cases) EXPECT_EQ(DeviceRegionMechanism::ConvertISO3ToISO2(c.iso3), c.iso2) << c.iso3;
}

class DeviceRegionTest : public sdk_testing::SdkTest {};

TEST_F(DeviceRegionTest, TheFacadeGivesTheDevicesCountryAsTwoLetters) {
  ShipApp(AttributionKeys());
  VEXTA::StartVEXTA();
  EXPECT_EQ(VEXTA::GetDeviceRegion(), "US");
  // The region is asked from the device on each call, so a new script shows at once without a
  // restart.
  device->nativeUtils().SetScript({.isoCountry = "deu", .systemProperties = {}});
  EXPECT_EQ(VEXTA::GetDeviceRegion(), "DE");
  // A code the table lacks comes through the facade as an empty text, and not as the raw three
  // letters.
  device->nativeUtils().SetScript({.isoCountry = "TJK", .systemProperties = {}});
  EXPECT_EQ(VEXTA::GetDeviceRegion(), "");
}

}  // namespace
