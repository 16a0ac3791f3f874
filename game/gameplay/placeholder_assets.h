#pragma once

#include <string_view>

// Stand-ins for the art that is not made yet: templates that build a box, disc or ball in a
// coloured material, and plain coloured sprites, all listed by name in a content file so data
// assets can refer to them.
class PlaceholderAssets {
 public:
  static constexpr std::string_view kFile = "Placeholders";

  // Registers every template and sprite of the file on the running engine. A malformed file
  // throws engine::DataError.
  static void Register(std::string_view file = kFile);
};
