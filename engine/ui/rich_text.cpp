/*
 * Turns tagged text into coloured runs in one forward scan. Text gathers from literalStart until a
 * valid tag or the end of the input flushes it in the colour on top of a stack, or in the base
 * colour when the stack is empty. An opening tag pushes its colour and a closing tag pops one,
 * which is how nesting works. A tag counts only if its value parses, so anything malformed simply
 * stays in the pending text.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Expects `at` to be within the text, since the unsigned subtraction would wrap otherwise, and a
// lower-case prefix, since only the text's letters are lowered.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  }
  return true;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 1, so codes of three or six digits come out opaque.
  std::array<float, 4> value{0, 0, 0, 1};
  for (std::size_t i = 0; i < channels; ++i) {
    int v;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return std::nullopt;
      // Multiplying by 17 doubles the digit: 8 gives 136, the same as hex 88, and f gives 255.
      v = d * 17;
    } else {
      const int hi = HexDigit(digits[2 * i]);
      const int lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      v = hi * 16 + lo;
    }
    value[i] = static_cast<float>(v) / 255.0f;
  }
  return Color(value[0], value[1], value[2], value[3]);
}

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},  {"black", "000000"},     {"blue", "0000ff"},  {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"darkblue", "00008b"}, {"fuchsia", "ff00ff"}, {"gray", "808080"}, {"green", "008000"}, {"grey", "808080"},
    {"lightblue", "add8e6"}, {"lime", "00ff00"},   {"magenta", "ff00ff"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"}, {"orange", "ffa500"},    {"purple", "800080"}, {"red", "ff0000"},   {"silver", "c0c0c0"},
    {"teal", "008080"},  {"white", "ffffff"},     {"yellow", "ffff00"},
};

void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
  if (text.empty()) return;
  // Merging here means a tag pair around nothing leaves no trace: the text before and after it
  // ends up in one run.
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), color});
  }
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
  // The length check keeps a lone quote from matching itself as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.empty()) return std::nullopt;
  if (value.front() == '#') return ParseHex(value.substr(1));
  const std::string name = Lower(value);
  for (const auto& [known, hex] : kNamedColors) {
    if (known == name) return ParseHex(hex);
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> open;
  std::size_t literalStart = 0;
  std::size_t at = 0;
  auto flushTo = [&](std::size_t end) {
    Append(runs, text.substr(literalStart, end - literalStart), open.empty() ? baseColor : open.back());
  };
  while ((at = text.find('<', at)) != std::string_view::npos) {
    // With nothing open this is skipped, and the closing tag stays as text.
    if (StartsWithNoCase(text, at, kClose) && !open.empty()) {
      flushTo(at);
      open.pop_back();
      at += kClose.size();
      literalStart = at;
      continue;
    }
    if (StartsWithNoCase(text, at, kOpen)) {
      const std::size_t valueStart = at + kOpen.size();
      // Stopping at '<' as well keeps an unfinished tag from swallowing the next one: in
      // "<color=<color=red>x" the first "<color=" stays as text and x is red.
      const std::size_t end = text.find_first_of("<>", valueStart);
      if (end != std::string_view::npos && text[end] == '>') {
        if (const auto color = ParseColorValue(text.substr(valueStart, end - valueStart))) {
          // The flush comes before the push so that the text ahead of the tag keeps the outer
          // colour.
          flushTo(at);
          open.push_back(*color);
          at = end + 1;
          literalStart = at;
          continue;
        }
      }
    }
    ++at;  // not a tag: the '<' is text
  }
  flushTo(text.size());
  return runs;
}

std::string JoinRuns(const std::vector<TextRun>& runs) {
  std::string joined;
  for (const TextRun& run : runs) joined += run.text;
  return joined;
}

}  // namespace engine
