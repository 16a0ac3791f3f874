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
T ParseOr(std::string_view text, T fallback) {
  text = NumberText(text);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return fallback;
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
    case SwitchRule::OnUnlessFalse: return ToUpperInvariant(text) != "FALSE";
  }
  return false;
}

double ParseNumberOr(std::string_view text, double fallback) { return ParseOr<double>(text, fallback); }

int ParseIntegerOr(std::string_view text, int fallback) { return ParseOr<int>(text, fallback); }

}  // namespace Vexta
