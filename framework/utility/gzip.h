#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Tessarin::Utility {

class GZip {
 public:
  // The most a decompression gives unless told otherwise: far above any configuration or answer
  // of this system, far below what a small hostile stream could ask for.
  static constexpr std::size_t DefaultMaxOutputBytes = std::size_t{64} << 20;

  // The bytes of every member of a GZip stream, one after the other; an IOException when a
  // member is broken or cut off, when bytes other than a further member follow, or when the
  // output would exceed `maxOutputBytes`.
  static std::string Decompress(std::span<const std::uint8_t> compressed,
                                std::size_t maxOutputBytes = DefaultMaxOutputBytes);
};

}  // namespace Tessarin::Utility
