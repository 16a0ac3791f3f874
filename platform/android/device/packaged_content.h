#pragma once

#include <vector>

#include "platform/android/bridge/java_class_definition.h"
#include "platform/android/device/package_queries.h"

namespace platform::android {

inline constexpr const char* kUrlClass = "java.net.URL";
inline constexpr const char* kInputStreamClass = "java.io.InputStream";
inline constexpr const char* kReaderClass = "java.io.Reader";
inline constexpr const char* kInputStreamReaderClass = "java.io.InputStreamReader";
inline constexpr const char* kBufferedReaderClass = "java.io.BufferedReader";

// The readers of the app's packaged content: java.net.URL (constructed from a String;
// "openStream"), java.io.InputStreamReader (over a stream, optionally with a charset name; only
// UTF-8 is known), java.io.BufferedReader ("readLine", null at the end; "close", which closes
// what it reads from). A URL "jar:file://<package file>!/assets/<path>" of the app's own
// package file opens <path> under the application's streaming-assets folder; a path that
// leaves that folder, or a file that is not there, throws java.io.FileNotFoundException. The
// device has no other URL contents: opening any other URL throws java.io.IOException.
class PackagedContent {
 public:
  // Serves the assets of the package file `packages` names; `packages` outlives it.
  explicit PackagedContent(const PackageQueries& packages) : packages_(packages) {}

  // The Java classes above, for SimulatedDevice to register at its set-up.
  std::vector<JavaClassDefinition> Definitions();

 private:
  std::string ReadAsset(const std::string& url) const;

  const PackageQueries& packages_;
};

}  // namespace platform::android
