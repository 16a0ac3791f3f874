#pragma once

#include "framework/metadata/culture_info.h"
#include "framework/metadata/region_info.h"

namespace Tessarin::Metadata {

// The device's culture and region as Android reports them, read once by a load hook before
// the first scene (InstallEngineHooks). Before that they are the invariant culture and the
// process's region. A language or country the device reports that is empty or unknown never
// fails: an unknown region is the invariant one, an unknown culture falls back to the language
// alone and then to the invariant culture. Safe to read from any thread.
class SystemLocaleProvider {
 public:
  static constexpr const char* LocaleJavaClass = "java.util.Locale";

  // The culture and region read by Initialize (see the class comment for before).
  static Metadata::CultureInfo CultureInfo();
  static Metadata::RegionInfo RegionInfo();
  // Reads the device's locale through Java; a locale that cannot be read (a Java exception, or
  // none) gives the process's culture and region, with a warning for the exception.
  static void Initialize();

  // Back to the state before Initialize (a new process, for tests).
  static void Reset();
};

}  // namespace Tessarin::Metadata
