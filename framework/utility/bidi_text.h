#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tessarin::Utility {

// Right-to-left text put into display order with ICU's bidirectional algorithm (UAX #9). Texts
// are UTF-8; malformed sequences become U+FFFD. Every call may be made from any thread: each
// thread keeps its own working buffers.
class BidiText {
 public:
  static constexpr char32_t RightToLeftMark = 0x200F;

  // Whether the character's bidirectional class is R or AL (Hebrew, Arabic, Syriac, Thaana,
  // NKo and their presentation forms).
  static bool IsStrongRightToLeft(char32_t character);
  // Whether the text's first character is one IsStrongRightToLeft accepts.
  static bool StartsWithStrongRightToLeft(std::string_view text);

  // The logical text reordered for display, line by line: each line (up to "\n", "\r\n", "\r"
  // or another paragraph separator, which stays where it is) takes its direction from its first
  // strong character, left to right when it has none. Mirrored characters ("(", "<", ...) in
  // right-to-left runs are mirrored; bidirectional control marks are dropped from the result.
  static std::string LogicalToVisual(std::string_view text);
  // LogicalToVisual, after a right-to-left mark is put in front of a text whose first character
  // is strongly right to left.
  static std::string ToDisplayOrder(std::string_view text);

  // Makes the calling thread's working buffers large enough for texts of `length` UTF-16 units,
  // so later calls on shorter texts allocate nothing in the algorithm.
  static void Preallocate(std::int32_t length);
};

}  // namespace Tessarin::Utility
