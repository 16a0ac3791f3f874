#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Tessarin::Utility {

class GZip {
 public:
  // The bytes a GZip stream holds; an IOException when the stream is broken or cut off.
  static std::string Decompress(std::span<const std::uint8_t> compressed);
};

}  // namespace Tessarin::Utility
