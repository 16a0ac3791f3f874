#pragma once

namespace Tessarin::Utility {

// The folder a FileUtility path is relative to.
enum class TargetDirectory {
  Global = 0,              // the path as given
  DataPath = 1,            // the application's own data
  PersistentDataPath = 2,  // the per-user data folder
  Cache = 3,               // the temporary cache
  StreamingAssets = 4,     // read-only shipped content
};

}  // namespace Tessarin::Utility
