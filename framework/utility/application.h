#pragma once

#include <string>

namespace Tessarin::Engine {

// The application's folders and run mode as the framework uses them. The engine keeps these
// facts under a lock, so they are read through from any thread.
class Application {
 public:
  // The application's own data (the shipped content).
  static std::string DataPath();
  static std::string PersistentDataPath();
  static std::string TemporaryCachePath();
  static std::string StreamingAssetsPath();
  static bool IsBatchMode();
};

}  // namespace Tessarin::Engine
