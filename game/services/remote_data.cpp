/*
 * Turns the raw text of remote parameters into flags, integers and strings, falling back to a
 * default where the text is unusable. Each accessor names its key and goes through ReadFlag or
 * ReadInteger, or compares or returns the text itself. The three ad-surface flags also pass
 * through ReviewGatedFlag, so review mode overrides whatever their own values say. Nothing is
 * stored, so two reads in a row can differ if the configuration loads in between.
 */
#include "game/services/remote_data.h"

#include <charconv>
#include <string_view>

#include "engine/core/application.h"
#include "game/services/remote_data_manager.h"
#include "game/services/remote_text.h"

namespace Halvork {

namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  // Comparing the sizes first avoids building two upper-cased copies for texts that cannot match.
  return text.size() == word.size() && ToUpperAscii(text) == ToUpperAscii(word);
}

bool ReadFlag(const char* key, bool fallback) {
  // The trimmed view points into this string, so it has to be a named local that outlives the
  // view.
  const std::string raw = RemoteDataManager::GetRemoteParameter(key);
  const std::string_view value = TrimBlanks(raw);
  if (EqualsIgnoringCase(value, "true")) return true;
  if (EqualsIgnoringCase(value, "false")) return false;
  // Anything else, such as "1", "yes" or an empty value, gives the fallback.
  return fallback;
}

int ReadInteger(const char* key, int fallback) {
  const std::string raw = RemoteDataManager::GetRemoteParameter(key);
  std::string_view value = TrimBlanks(raw);
  // from_chars takes a minus sign but not a plus sign.
  if (value.starts_with('+')) {
    value.remove_prefix(1);
    // Without this test "+-5" would lose its plus sign and parse as -5.
    if (value.starts_with('-')) return fallback;
  }
  int parsed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // Parsing must use up the whole text: "12abc" stops early and gives the fallback, as does
  // "3000000000", which overflows a 32-bit int. " +45 " is trimmed, loses its plus sign and gives
  // 45.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return fallback;
  return parsed;
}

// Review mode is tested first, so under review the flag's own key is not even read.
bool ReviewGatedFlag(const char* key) { return !RemoteData::REVIEW_MODE() && ReadFlag(key, false); }

}  // namespace

bool RemoteData::REVIEW_MODE() {
  const std::string raw = RemoteDataManager::GetRemoteParameter(kReviewModeKey);
  const std::string_view value = TrimBlanks(raw);
  // A blank value is no value, whatever the version.
  return !value.empty() && value == engine::Application::version();
}

bool RemoteData::INTERSTITIALS_ACTIVE() { return ReviewGatedFlag(kInterstitialsActiveKey); }
bool RemoteData::BANNERS_ACTIVE() { return ReviewGatedFlag(kBannersActiveKey); }
bool RemoteData::EMBEDDED_SQUARE_ACTIVE() { return ReviewGatedFlag(kEmbeddedSquareActiveKey); }

std::string RemoteData::INTERSTITIAL_AD_INTERVAL_DEPENDENCY() {
  std::string value = RemoteDataManager::GetRemoteParameter(kIntervalDependencyKey);
  // Only a truly empty text gives the default; a text of blanks is returned as it is.
  return value.empty() ? kDefaultIntervalDependency : value;
}

int RemoteData::INTERSTITIAL_AD_FREQUENCY_INTERVAL() {
  return ReadInteger(kFrequencyIntervalKey, kDefaultFrequencyInterval);
}
int RemoteData::SHOW_FIRST_INT_AT_PLACEMENT() { return ReadInteger(kFirstPlacementKey, kDefaultFirstPlacement); }
int RemoteData::INTERSTITIAL_AD_TIME_INTERVAL() { return ReadInteger(kTimeIntervalKey, kDefaultTimeInterval); }
bool RemoteData::RV_RESET_INT_QUE() { return ReadFlag(kRewardedResetsInterstitialKey, false); }

}  // namespace Halvork
