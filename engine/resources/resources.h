#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text and binary resources shipped in the content folder (Application::contentPath()), found
// by a relative name such as "Localization/nbidi" or "Core/config.json".
class Resources {
 public:
  // Tries the name as given, then with .txt, .json, .bytes, .xml and .plist, in that order.
  // A leading UTF-8 byte-order mark is dropped. Nothing when no such file exists.
  static std::optional<std::string> LoadText(std::string_view name);
  // Tries the name as given, then with .bytes, then the text extensions in LoadText's order.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
};

}  // namespace engine
