/*
 * Asks the Java helper for the device's three-letter country code and maps it to two letters by
 * binary search in a fixed table. An empty string stands for every code that cannot be mapped.
 */
#include "sdk/facade/device_region_mechanism.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/android/bridge/java_bridge.h"
#include "sdk/facade/android_utils.h"
#include "sdk/facade/sdk_parameters.h"

namespace Vexta {

namespace {

// Sorted by the alpha-3 code, for a binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 126> kIso3ToIso2{{
    {"AFG", "AF"}, {"ALB", "AL"}, {"ARE", "AE"}, {"ARG", "AR"}, {"ARM", "AM"}, {"AUS", "AU"}, {"AUT", "AT"},
    {"AZE", "AZ"}, {"BEL", "BE"}, {"BGD", "BD"}, {"BGR", "BG"}, {"BHR", "BH"}, {"BIH", "BA"}, {"BLR", "BY"},
    {"BLZ", "BZ"}, {"BOL", "BO"}, {"BRA", "BR"}, {"BRN", "BN"}, {"CAN", "CA"}, {"CHE", "CH"}, {"CHL", "CL"},
    {"CHN", "CN"}, {"COL", "CO"}, {"CRI", "CR"}, {"CZE", "CZ"}, {"DEU", "DE"}, {"DNK", "DK"}, {"DOM", "DO"},
    {"DZA", "DZ"}, {"ECU", "EC"}, {"EGY", "EG"}, {"ESP", "ES"}, {"EST", "EE"}, {"ETH", "ET"}, {"FIN", "FI"},
    {"FRA", "FR"}, {"FRO", "FO"}, {"GBR", "GB"}, {"GEO", "GE"}, {"GRC", "GR"}, {"GRL", "GL"}, {"GTM", "GT"},
    {"HKG", "HK"}, {"HND", "HN"}, {"HRV", "HR"}, {"HUN", "HU"}, {"IDN", "ID"}, {"IND", "IN"}, {"IRL", "IE"},
    {"IRN", "IR"}, {"IRQ", "IQ"}, {"ISL", "IS"}, {"ISR", "IL"}, {"ITA", "IT"}, {"JAM", "JM"}, {"JOR", "JO"},
    {"JPN", "JP"}, {"KAZ", "KZ"}, {"KEN", "KE"}, {"KGZ", "KG"}, {"KHM", "KH"}, {"KOR", "KR"}, {"KWT", "KW"},
    {"LAO", "LA"}, {"LBN", "LB"}, {"LBY", "LY"}, {"LIE", "LI"}, {"LKA", "LK"}, {"LTU", "LT"}, {"LUX", "LU"},
    {"LVA", "LV"}, {"MAC", "MO"}, {"MAR", "MA"}, {"MCO", "MC"}, {"MDV", "MV"}, {"MEX", "MX"}, {"MKD", "MK"},
    {"MLT", "MT"}, {"MNE", "ME"}, {"MNG", "MN"}, {"MYS", "MY"}, {"NGA", "NG"}, {"NIC", "NI"}, {"NLD", "NL"},
    {"NOR", "NO"}, {"NPL", "NP"}, {"NZL", "NZ"}, {"OMN", "OM"}, {"PAK", "PK"}, {"PAN", "PA"}, {"PER", "PE"},
    {"PHL", "PH"}, {"POL", "PL"}, {"PRI", "PR"}, {"PRT", "PT"}, {"PRY", "PY"}, {"QAT", "QA"}, {"ROU", "RO"},
    {"RUS", "RU"}, {"RWA", "RW"}, {"SAU", "SA"}, {"SCG", "CS"}, {"SEN", "SN"}, {"SGP", "SG"}, {"SLV", "SV"},
    {"SRB", "RS"}, {"SVK", "SK"}, {"SVN", "SI"}, {"SWE", "SE"}, {"SYR", "SY"}, {"TAJ", "TJ"}, {"THA", "TH"},
    {"TKM", "TM"}, {"TTO", "TT"}, {"TUN", "TN"}, {"TUR", "TR"}, {"TWN", "TW"}, {"UKR", "UA"}, {"URY", "UY"},
    {"USA", "US"}, {"UZB", "UZ"}, {"VEN", "VE"}, {"VNM", "VN"}, {"YEM", "YE"}, {"ZAF", "ZA"}, {"ZWE", "ZW"},
}};

// The search gives wrong answers on unsorted rows, so a misplaced row stops the build. So does an
// array size larger than the number of rows, because the empty pairs at the end would sort before
// "AFG". A repeated code passes this check, and the search would then use its first row.
static_assert(std::ranges::is_sorted(kIso3ToIso2, {}, &std::pair<std::string_view, std::string_view>::first));

}  // namespace

std::string DeviceRegionMechanism::ConvertISO3ToISO2(std::string_view iso3) {
  // Rows are in capitals and the comparison is exact, so "deu" must become "DEU" before it finds
  // "DE". The string also has to outlive the view used in the search.
  const std::string code = ToUpperInvariant(iso3);
  const auto row = std::ranges::lower_bound(kIso3ToIso2, std::string_view(code), {},
                                            &std::pair<std::string_view, std::string_view>::first);
  // The search returns the first row not below the code, which need not be a match: "DEX" lands on
  // "DNK" and is refused here, and "ZZZ" runs past the last row. The end test must come first,
  // since that position cannot be read. Empty input lands on "AFG" and is refused too.
  if (row == kIso3ToIso2.end() || row->first != code) return "";
  return std::string(row->second);
}

std::string DeviceRegionMechanism::GetDeviceLocalization() const {
  using platform::android::JavaClass;
  using platform::android::JavaObject;
  JavaObject helper = JavaClass(AndroidUtils::NativeUtilsClass).GetStaticField<JavaObject>("instance");
  // The method is static, so it is called on the class named by the helper instance; that name has
  // to be read before the helper is disposed.
  const auto iso3 = JavaClass(helper.className()).CallStatic<std::optional<std::string>>("getISOCountry");
  helper.Dispose();
  // A missing country becomes empty text, which the conversion turns into "".
  return ConvertISO3ToISO2(iso3.value_or(""));
}

}  // namespace Vexta
