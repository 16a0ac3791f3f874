/*
 * Joins a compiled-in list of module versions with three rows about the application and answers
 * version queries from the result. The table is built by the first call and then shared by
 * reference for the rest of the run, so both methods see the same rows. Each module's version gets
 * a suffix while the table is built, and the version query cuts it off again.
 */
#include "sdk/facade/qd_core_modules.h"

#include <array>
#include <utility>

namespace Vexta {

namespace {

// The build's list of the framework's own modules and their versions.
constexpr std::array<std::pair<const char*, const char*>, 36> kFrameworkModules{{
    {"com.tessarin.core", "4.12.0.0"},
    {"com.tessarin.core.config", "4.12.0.0"},
    {"com.tessarin.core.json", "4.9.1.0"},
    {"com.tessarin.core.logging", "4.8.0.2"},
    {"com.tessarin.core.utility", "4.11.3.0"},
    {"com.tessarin.core.web", "4.6.0.1"},
    {"com.tessarin.core.reflection", "4.3.0.0"},
    {"com.tessarin.core.framehost", "4.4.2.0"},
    {"com.tessarin.core.input", "4.2.0.0"},
    {"com.tessarin.core.activity", "4.2.0.0"},
    {"com.tessarin.android", "4.7.1.0"},
    {"com.tessarin.assets", "3.9.0.3"},
    {"com.tessarin.localization", "3.14.2.0"},
    {"com.tessarin.localization.labels", "3.6.0.0"},
    {"com.tessarin.consent", "3.5.0.1"},
    {"com.tessarin.consent.usercentrics", "3.5.0.1"},
    {"com.tessarin.advertisingid", "3.2.1.0"},
    {"com.tessarin.advertisements", "3.18.0.0"},
    {"com.tessarin.firebase.core", "5.1.0.0"},
    {"com.tessarin.firebase.analytics", "5.1.0.0"},
    {"com.tessarin.firebase.remoteconfig", "5.0.2.0"},
    {"com.tessarin.firebase.crashlytics", "5.0.1.0"},
    {"com.tessarin.applicationmetadata", "2.4.0.0"},
    {"com.tessarin.facebook", "2.9.0.1"},
    {"com.tessarin.crosspromo", "6.3.1.0"},
    {"com.tessarin.crosspromo.yarvconnector", "6.2.0.4"},
    {"com.tessarin.crosspromo.webview", "6.3.0.0"},
    {"com.tessarin.crosspromo.embeddedsquare", "6.1.2.0"},
    {"com.tessarin.crosspromo.interactiveicons", "6.0.3.0"},
    {"com.tessarin.crosspromo.moregames", "6.1.0.0"},
    {"com.tessarin.states", "2.2.0.0"},
    {"com.tessarin.ui", "2.7.1.0"},
    {"com.tessarin.audio", "2.1.0.0"},
    {"com.tessarin.data", "2.3.0.0"},
    {"com.tessarin.plugins", "2.0.4.0"},
    {"com.tessarin.datetime", "1.4.0.0"},
}};

// Must begin with the slash, because VersionOf cuts the value there.
constexpr const char* kPreRelease = "/beta";

}  // namespace

const std::map<std::string, std::string>& QDCoreModules::Modules() {
  // A function-local static is initialized once, even when several threads make the first call
  // together, and the returned reference stays valid afterwards.
  static const std::map<std::string, std::string> modules = [] {
    std::map<std::string, std::string> rows;
    // emplace keeps the row already present, so a repeated identifier would not replace the first
    // one.
    for (const auto& [id, version] : kFrameworkModules) rows.emplace(id, std::string(version) + kPreRelease);
    rows.emplace("Bundle Version", "1.7.3");
    rows.emplace("Product Name", "Brindlemarch");
    rows.emplace("Application Identifier", "com.vy.brindlemarch");
    return rows;
  }();
  return modules;
}

std::string QDCoreModules::VersionOf(const std::string& moduleId) {
  const auto& modules = Modules();
  const auto row = modules.find(moduleId);
  if (row == modules.end()) return "";
  return row->second.substr(0, row->second.find('/'));
}

}  // namespace Vexta
