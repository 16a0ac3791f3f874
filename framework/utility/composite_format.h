#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Tessarin {

// A composite format that cannot be filled: a malformed item or brace, an index past the
// arguments, a format specifier the argument's kind does not take.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of FormatString: a text, an integer or a number.
class FormatArgument {
 public:
  // A text, a signed or unsigned integer (not bool or char) or a floating-point number; the
  // argument's kind decides which format specifiers it takes.
  FormatArgument(std::string text) : value_(std::move(text)) {}
  FormatArgument(std::string_view text) : value_(std::string(text)) {}
  FormatArgument(const char* text) : value_(std::string(text)) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArgument(T value) : value_(static_cast<std::int64_t>(value)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  FormatArgument(T value) : value_(static_cast<double>(value)) {}

  // The value in its kind.
  const std::variant<std::string, std::int64_t, double>& value() const { return value_; }

 private:
  std::variant<std::string, std::int64_t, double> value_;
};

// Fills a composite format: "{0}", "{1}", ... stand for the arguments (an alignment or format
// specifier after the index, as in "{0,5:N2}", is ignored), "{{" and "}}" for single braces.
// `argument(i)` is called only for the indexes the format names. A malformed format (an
// unmatched brace, a missing or out-of-range index) gives the format text unchanged.
std::string FormatComposite(std::string_view format, std::size_t argumentCount,
                            const std::function<std::string(std::size_t)>& argument);

// Fills a composite format as the standard formatting of texts does: items are
// "{index[,alignment][:specifier]}", "{{" and "}}" are single braces. A positive alignment pads
// the argument on the left to that many characters, a negative one on the right. Integers and
// numbers take the standard specifiers F, N, E, G and P (and D and X for integers), each with
// an optional precision ("F2", "N0"), in the invariant culture; texts ignore the specifier.
// Anything else throws FormatException.
std::string FormatString(std::string_view format, std::span<const FormatArgument> arguments);

}  // namespace Tessarin
