/*
 * Interprets parameter texts as switches and numbers, independently of the device's locale. Both
 * number types share one template that trims the text, drops a plus sign and insists on using all
 * of it.
 */
#include "sdk/facade/sdk_parameters.h"

#include <charconv>
#include <string>

namespace Vexta {

namespace {

std::string_view NumberText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.size() > 1 && text.front() == '+') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
  text = NumberText(text);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: " +6 " gives 6, "6s" gives none, and "2.5" read as an int
  // gives none because parsing stops at the point.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsSwitchOn(SwitchRule rule, std::string_view text) {
  switch (rule) {
    case SwitchRule::NotASwitch: return false;
    case SwitchRule::ExactlyTrue: return text == "TRUE";
    case SwitchRule::TrueAnyCase: return ToUpperInvariant(text) == "TRUE";
    // Unrecognized text counts as on here, including " FALSE" with its blank, since switch texts
    // are not trimmed.
    case SwitchRule::OnUnlessFalse: return ToUpperInvariant(text) != "FALSE";
  }
  return false;
}

std::optional<double> TryParseNumber(std::string_view text) { return TryParse<double>(text); }
std::optional<int> TryParseInteger(std::string_view text) { return TryParse<int>(text); }

double ParseNumberOr(std::string_view text, double fallback) { return TryParseNumber(text).value_or(fallback); }

int ParseIntegerOr(std::string_view text, int fallback) { return TryParseInteger(text).value_or(fallback); }

}  // namespace Vexta
