/*
 * Expands numbered placeholders in a single left-to-right pass. FormatComposite copies plain
 * characters, folds doubled braces and lets ParseItem read each item before asking the callback
 * for its text. Inserted text is not scanned again, so braces inside an argument stay as they are.
 */
#include "framework/utility/composite_format.h"

#include <optional>

namespace Tessarin {

namespace {

// The argument index of the item that starts at format[at] == '{', and where it ends.
std::optional<std::size_t> ParseItem(std::string_view format, std::size_t& at) {
  std::size_t i = at + 1;
  while (i < format.size() && format[i] == ' ') ++i;
  const std::size_t digitsStart = i;
  std::size_t index = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    index = index * 10 + static_cast<std::size_t>(format[i] - '0');
    // Checked after each digit, so the index cannot overflow however many digits follow.
    if (index > 1'000'000) return std::nullopt;
    ++i;
  }
  // Rejects items without an index, such as "{}" or "{x}".
  if (i == digitsStart) return std::nullopt;
  // Alignment and format spec are skipped; a spec may not hold an unescaped brace.
  while (i < format.size() && format[i] != '}') {
    if (format[i] == '{') return std::nullopt;
    ++i;
  }
  if (i >= format.size()) return std::nullopt;
  // Left on the closing brace, so the caller's ++i steps past it: "{0,5}" starting at 0 ends at 4.
  at = i;
  return index;
}

}  // namespace

std::string FormatComposite(std::string_view format, std::size_t argumentCount,
                            const std::function<std::string(std::size_t)>& argument) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const auto index = ParseItem(format, i);
      // Discards the partial output, though earlier arguments may already have been rendered.
      if (!index || *index >= argumentCount) return std::string(format);
      out += argument(*index);
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return std::string(format);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace Tessarin
