#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/scripted.h"

namespace platform::android {

// The engine's Android player class, whose static field holds the activity that runs the game.
inline constexpr const char* kEnginePlayerClass = "engine.android.Player";
inline constexpr const char* kCurrentActivityField = "currentActivity";
inline constexpr const char* kActivityClass = "android.app.Activity";
inline constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
inline constexpr const char* kIntentClass = "android.content.Intent";

struct PackageScript {
  bool hasActivity = true;           // false: the player's current activity is null
  std::string packageName;           // a fresh script: the application's identifier
  std::string packageCodePath;       // a fresh script: "/data/app/<packageName>/base.apk"
  std::set<std::string> installed;   // a fresh script: the app itself
};

// The current activity and its package queries: the player's static "currentActivity"; on the
// activity "getPackageManager", "getPackageName" and "getPackageCodePath" (the package file
// whose assets the packaged-content readers serve); on the package manager
// "getLaunchIntentForPackage", an android.content.Intent for an installed package, else null.
class PackageQueries : public Scripted<PackageScript> {
 public:
  // With a fresh script: an activity, the application as the package and as the only one installed.
  PackageQueries();

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();


 private:
};

}  // namespace platform::android
