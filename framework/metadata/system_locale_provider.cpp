/*
 * Keeps one process-wide pair of culture and region behind a mutex. Initialize reads the default
 * locale through Java, maps its language and country codes to that pair and stores both values
 * under one lock; when no locale can be had, it stores the process's own values instead. The
 * getters copy a value out under the same lock, so a later Initialize or Reset cannot change what
 * a caller holds.
 */
#include "framework/metadata/system_locale_provider.h"

#include <mutex>
#include <optional>
#include <string>

#include "framework/logging/log.h"
#include "platform/android/bridge/java_bridge.h"

namespace Tessarin::Metadata {

namespace {

struct LocaleState {
  std::mutex mutex;
  Metadata::CultureInfo culture = Metadata::CultureInfo::InvariantCulture();
  Metadata::RegionInfo region = Metadata::RegionInfo::CurrentRegion();
};

// Built on the first call, which is when the starting region is read from the process.
LocaleState& state() {
  static LocaleState s;
  return s;
}

void Set(Metadata::CultureInfo culture, Metadata::RegionInfo region) {
  std::lock_guard lock(state().mutex);
  state().culture = std::move(culture);
  state().region = std::move(region);
}

// A null Java string becomes an empty one, which the lookups in Initialize treat as unknown.
std::string TextOf(const platform::android::JavaObject& locale, const char* method) {
  return locale.Call<std::optional<std::string>>(method).value_or("");
}

}  // namespace

Metadata::CultureInfo SystemLocaleProvider::CultureInfo() {
  std::lock_guard lock(state().mutex);
  return state().culture;
}

Metadata::RegionInfo SystemLocaleProvider::RegionInfo() {
  std::lock_guard lock(state().mutex);
  return state().region;
}

void SystemLocaleProvider::Initialize() {
  // Both handles are released on every way out, an exception's too.
  std::optional<platform::android::JavaClass> javaClass;
  platform::android::JavaObject locale;
  try {
    javaClass.emplace(LocaleJavaClass);
    locale = javaClass->CallStatic<platform::android::JavaObject>("getDefault");
    javaClass->Dispose();
    if (locale.isNull()) {
      Set(Metadata::CultureInfo::CurrentCulture(), Metadata::RegionInfo::CurrentRegion());
      return;
    }
    const std::string country = TextOf(locale, "getCountry");
    const std::string language = TextOf(locale, "getLanguage");
    locale.Dispose();
    auto culture = Metadata::CultureInfo::Find(language + "-" + country);
    // Find rejects the whole name when the country is unknown, so "de" with such a country still
    // yields the culture "de".
    if (!culture) culture = Metadata::CultureInfo::Find(language);
    Set(culture.value_or(Metadata::CultureInfo::InvariantCulture()),
        Metadata::RegionInfo::Find(country).value_or(Metadata::RegionInfo::InvariantRegion()));
  } catch (const std::exception& error) {
    // Still empty when the class lookup itself threw.
    if (javaClass) javaClass->Dispose();
    locale.Dispose();
    Log::WarningFormat("The device locale cannot be read; the process's culture is used. {0}", error);
    Set(Metadata::CultureInfo::CurrentCulture(), Metadata::RegionInfo::CurrentRegion());
  }
}

void SystemLocaleProvider::Reset() { Set(Metadata::CultureInfo::InvariantCulture(), Metadata::RegionInfo::CurrentRegion()); }

}  // namespace Tessarin::Metadata
