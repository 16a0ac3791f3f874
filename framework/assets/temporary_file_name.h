#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessarin::Assets {

// The cache file name of a temporary resource: "N_H", where N is the URL's last segment (the
// text after its last "/") cut at its last ".", and H the absolute value of the URL's hash in
// decimal. The name is the same in every run, since it names files kept between runs.
class TemporaryFileName {
 public:
  // N keeps at most this many bytes (whole UTF-8 characters), so a long URL still gives a name
  // the file system accepts.
  static constexpr std::size_t MaxSegmentLength = 96;

  // The name for `url` (NUL characters dropped); the same URL always gives the same name.
  static std::string For(std::string_view url);

  // A two-lane multiply-xor hash over the text's UTF-16 code units (malformed UTF-8 counts as
  // U+FFFD): both lanes start at 5381; lane 1 takes the first, third, ... unit and lane 2 the
  // second, fourth, ... as lane = lane * 33 ^ unit; the walk stops early at a unit 0. The hash
  // is lane 1 + lane 2 * 1566083941 in wrapping 32-bit arithmetic.
  static std::int32_t Hash(std::string_view text);
};

}  // namespace Tessarin::Assets
