#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Config {

// The resources shipped with the app (the content folder), found by a relative name such as
// "Core/config" or "Core/config.json". The one place the framework reads shipped resources.
class ShippedResources {
 public:
  // Tries the name as given, then with .txt, .json and .bytes; a leading UTF-8 byte-order mark
  // is dropped. Nothing when there is no such file or the name leaves the content folder.
  static std::optional<std::string> LoadText(std::string_view name);
  // Tries the name as given, then with .bytes, .txt and .json.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
};

}  // namespace Tessarin::Config
