/*
 * Expands format strings with items such as "{0,8:F2}" and doubled braces for literal ones.
 * WalkFormat cuts the format into literal pieces and items read by ParseItem, and the two public
 * functions decide what becomes of them. FormatComposite takes each argument's text from a
 * callback and gives back the raw format when it is malformed. FormatString formats typed values
 * by their specifier, pads them to the alignment and lets the FormatException reach its caller.
 */
#include "framework/utility/composite_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "framework/utility/utf8.h"

namespace Tessarin {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

struct FormatItem {
  std::size_t index = 0;
  int alignment = 0;
  std::string_view specifier;
};

// Both limits are tested after each digit, so the value being multiplied is at most 1,000,000 and
// the next one at most 10,000,009, which cannot overflow an int.
constexpr std::size_t kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 1'000'000;

void SkipSpaces(std::string_view format, std::size_t& i) {
  while (i < format.size() && format[i] == ' ') ++i;
}

// Parses the item that starts at format[at] == '{' and leaves `at` on its closing brace.
FormatItem ParseItem(std::string_view format, std::size_t& at) {
  FormatItem item;
  std::size_t i = at + 1;
  SkipSpaces(format, i);
  const std::size_t digits = i;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    item.index = item.index * 10 + static_cast<std::size_t>(format[i] - '0');
    if (item.index > kMaxIndex) throw FormatException(kBadFormat);
    ++i;
  }
  // At least one digit is required: "{}" and "{:F2}" are malformed.
  if (i == digits) throw FormatException(kBadFormat);
  SkipSpaces(format, i);
  if (i < format.size() && format[i] == ',') {
    ++i;
    SkipSpaces(format, i);
    // A minus asks for left alignment and is kept as the sign of the alignment: "{0,-8}" gives -8.
    const bool left = i < format.size() && format[i] == '-';
    if (left) ++i;
    const std::size_t start = i;
    int width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      width = width * 10 + (format[i] - '0');
      if (width > kMaxAlignment) throw FormatException(kBadFormat);
      ++i;
    }
    if (i == start) throw FormatException(kBadFormat);
    item.alignment = left ? -width : width;
    SkipSpaces(format, i);
  }
  if (i < format.size() && format[i] == ':') {
    // The specifier is a view into the format, spaces included, and must not outlive it. It ends
    // at the first "}", so it cannot contain a brace, not even a doubled one.
    const std::size_t start = ++i;
    while (i < format.size() && format[i] != '}') {
      if (format[i] == '{') throw FormatException(kBadFormat);
      ++i;
    }
    item.specifier = format.substr(start, i - start);
  }
  if (i >= format.size() || format[i] != '}') throw FormatException(kBadFormat);
  at = i;
  return item;
}

// Walks the format: literal text to `text`, each item to `item`. Malformed formats throw.
template <class Text, class Item>
void WalkFormat(std::string_view format, Text&& text, Item&& item) {
  // Start of the literal text not yet handed out; it never passes the end of the format, so the
  // last substr is valid and may be empty.
  std::size_t literal = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '{' && c != '}') continue;
    text(format.substr(literal, i - literal));
    // A doubled brace yields one. For "a{{b", "a" and then "{" are handed out, `i` moves to the
    // second brace and the next literal starts at "b".
    if (i + 1 < format.size() && format[i + 1] == c) {
      text(format.substr(i, 1));
      literal = ++i + 1;
      continue;
    }
    if (c == '}') throw FormatException(kBadFormat);
    item(ParseItem(format, i));
    literal = i + 1;
  }
  text(format.substr(literal));
}

// Precisions are capped at 99 by the callers' parsing, so the longest fixed text (sign, 309
// digits, point, 99 decimals) fits the buffer. A longer result is printed again into a string of
// the measured size, with one extra byte for the terminator.
std::string Printf(const char* pattern, int precision, double value) {
  char buffer[512];
  const int length = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
  if (length < 0) throw FormatException(kBadSpecifier);
  if (static_cast<std::size_t>(length) < sizeof buffer) return std::string(buffer, static_cast<std::size_t>(length));
  std::string big(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(big.data(), big.size(), pattern, precision, value);
  big.resize(static_cast<std::size_t>(length));
  return big;
}

// Digits of a fixed-point text grouped by threes: "1234567.5" -> "1,234,567.5".
std::string Grouped(std::string fixed) {
  const std::size_t sign = !fixed.empty() && fixed[0] == '-' ? 1 : 0;
  std::size_t end = fixed.find('.');
  if (end == std::string::npos) end = fixed.size();
  // Works from the right, so an insertion does not move the places still to come. "-1234567.50"
  // has its point at 8: commas go in at 5 and then at 2, giving "-1,234,567.50". Counting the sign
  // keeps "-123.00" from becoming "-,123.00".
  for (std::size_t at = end; at > sign + 3; at -= 3) fixed.insert(at - 3, 1, ',');
  return fixed;
}

// The exponent as the standard formatting writes it: "E+006" for "E" and "e+006" for "e".
std::string Exponential(double value, int precision, bool upper) {
  std::string text = Printf(upper ? "%.*E" : "%.*e", precision, value);
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos || e + 2 > text.size()) return text;
  // Skips the letter and the sign: "1.5E+06" leaves "06", which is padded to "006"; an exponent
  // that already has three digits stays.
  std::string exponent = text.substr(e + 2);
  while (exponent.size() < 3) exponent.insert(0, 1, '0');
  return text.substr(0, e + 2) + exponent;
}

std::string General(double value, std::optional<int> precision) {
  if (!precision || *precision == 0) {
    // The shortest text that reads back as the same number, as the round-trip form gives it.
    for (int digits = 1; digits <= 17; ++digits) {
      std::string text = Printf("%.*G", digits, value);
      if (std::strtod(text.c_str(), nullptr) == value) return text;
    }
  }
  return Printf("%.*G", precision.value_or(15), value);
}

std::string FormatNumber(double value, std::string_view specifier, bool integral) {
  // These return before the specifier is read, so even an invalid specifier does not throw for
  // them.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (specifier.empty()) return integral ? Printf("%.*f", 0, value) : General(value, std::nullopt);
  const char kind = specifier[0];
  // Left empty for a bare letter, so that "F" takes the default of 2 decimals while "F0" asks for
  // none.
  std::optional<int> precision;
  if (specifier.size() > 1) {
    int digits = 0;
    for (char c : specifier.substr(1)) {
      if (c < '0' || c > '9') throw FormatException(kBadSpecifier);
      digits = digits * 10 + (c - '0');
      if (digits > 99) throw FormatException(kBadSpecifier);
    }
    precision = digits;
  }
  switch (kind) {
    case 'F': case 'f': return Printf("%.*f", precision.value_or(2), value);
    case 'N': case 'n': return Grouped(Printf("%.*f", precision.value_or(2), value));
    case 'E': case 'e': return Exponential(value, precision.value_or(6), kind == 'E');
    case 'G': case 'g': return General(value, precision);
    // The value is scaled first: 0.256 with "P1" gives "25.6 %".
    case 'P': case 'p': return Printf("%.*f", precision.value_or(2), value * 100) + " %";
    default: break;
  }
  throw FormatException(kBadSpecifier);
}

// D and X, and an empty specifier taken as D, print the integer itself. The other kinds go through
// double, which holds every whole number exactly only up to 2^53.
std::string FormatInteger(std::int64_t value, std::string_view specifier) {
  const char kind = specifier.empty() ? 'D' : specifier[0];
  if (kind != 'D' && kind != 'd' && kind != 'X' && kind != 'x') {
    return FormatNumber(static_cast<double>(value), specifier, true);
  }
  int digits = 0;
  // substr(1) on an empty view would throw, hence the start at 0.
  for (char c : specifier.substr(specifier.empty() ? 0 : 1)) {
    if (c < '0' || c > '9') throw FormatException(kBadSpecifier);
    digits = digits * 10 + (c - '0');
    if (digits > 99) throw FormatException(kBadSpecifier);
  }
  char buffer[128];
  // Negative values print as their 64-bit two's complement: -1 with "X" gives sixteen F's.
  if (kind == 'X' || kind == 'x') {
    std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%0*llX" : "%0*llx", digits,
                  static_cast<unsigned long long>(value));
  } else {
    // The sign is printed apart from the digits, so -5 with "D3" gives "-005". Negating in
    // unsigned arithmetic also covers the smallest 64-bit value, whose magnitude does not fit the
    // signed type.
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%0*llu" : "%0*llu", digits,
                  value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value));
  }
  return buffer;
}

// Text ignores its specifier, while a finite double with "D" or "X" throws, since only integers
// have those forms.
std::string FormatArgumentText(const FormatArgument& argument, std::string_view specifier) {
  const auto& value = argument.value();
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return FormatInteger(*integer, specifier);
  return FormatNumber(std::get<double>(value), specifier, false);
}

// Decode moves `at` past one character, so widths count code points, not bytes.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) Utf8::Decode(text, at);
  return count;
}

}  // namespace

// Alignment and specifier are parsed but not applied: "{0,8:F2}" inserts the callback's text as it
// is. Text built before an error is dropped, though the callback may already have run for earlier
// items; its exceptions other than FormatException reach the caller.
std::string FormatComposite(std::string_view format, std::size_t argumentCount,
                            const std::function<std::string(std::size_t)>& argument) {
  std::string out;
  out.reserve(format.size() + 16);
  try {
    WalkFormat(
        format, [&](std::string_view text) { out += text; },
        [&](const FormatItem& item) {
          // Tested before the call, so the callback only gets indices below `argumentCount`.
          if (item.index >= argumentCount) throw FormatException(kBadIndex);
          out += argument(item.index);
        });
  } catch (const FormatException&) {
    return std::string(format);
  }
  return out;
}

std::string FormatString(std::string_view format, std::span<const FormatArgument> arguments) {
  std::string out;
  out.reserve(format.size() + 16);
  WalkFormat(
      format, [&](std::string_view text) { out += text; },
      [&](const FormatItem& item) {
        if (item.index >= arguments.size()) throw FormatException(kBadIndex);
        std::string text = FormatArgumentText(arguments[item.index], item.specifier);
        const std::size_t width = static_cast<std::size_t>(std::abs(item.alignment));
        const std::size_t length = CharacterCount(text);
        // The width is a minimum and never cuts: "abc" becomes "   abc" with "{0,6}" and "abc   "
        // with "{0,-6}", but stays "abc" with "{0,2}".
        if (length >= width) {
          out += text;
        } else if (item.alignment > 0) {
          out.append(width - length, ' ');
          out += text;
        } else {
          out += text;
          out.append(width - length, ' ');
        }
      });
  return out;
}

}  // namespace Tessarin
