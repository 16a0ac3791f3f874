#pragma once

#include <string>
#include <string_view>

namespace Tessarin::Utility {

// On Android the StreamingAssets live inside the app's package: their text is read through
// Java (java.net.URL on "jar:file://<package file>!/assets/<path>", an InputStreamReader in
// UTF-8 and a BufferedReader, line by line). Lines come back joined by "\n"; the reader does not
// tell whether the last line had an end.
class AndroidStreamingAssets {
 public:
  // Android, with a Java side that has the readers (without one, as on the desktop without a
  // simulated phone, the folder is read directly).
  static bool IsAvailable();
  // IOException when the file cannot be read (a missing one says so).
  static std::string ReadText(std::string_view relativePath);
};

}  // namespace Tessarin::Utility
