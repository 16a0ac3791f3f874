#pragma once

#include <string_view>

// The content's simple art listed by name in one file, so data assets can refer to it: model
// templates built of coloured boxes, cylinders and balls (each part placed, turned and sized in
// the model's space), and plain coloured sprites.
class ModelAssets {
 public:
  static constexpr std::string_view kFile = "Models";

  // Registers every template and sprite of the file on the running engine. A malformed file
  // throws engine::DataError.
  static void Register(std::string_view file = kFile);
};
