/*
 * Turns a URL into a repeatable cache file name: a readable piece of its last segment, then a hash
 * of the whole URL, so that URLs ending alike normally still get different names.
 */
#include "framework/assets/temporary_file_name.h"

#include <vector>

#include "framework/utility/utf8.h"

namespace Tessarin::Assets {

namespace {

std::vector<char16_t> Utf16Units(std::string_view text) {
  std::vector<char16_t> units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = Utf8::Decode(text, at);
    if (codePoint == Utf8::kInvalid) codePoint = Utf8::kReplacementCharacter;
    // Code points above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600 after the
    // subtraction, giving 0xD83D and 0xDE00.
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(codePoint));
    }
  }
  return units;
}

// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string_view CutToCharacters(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t next = at;
    Utf8::Decode(text, next);
    // A character that would cross the limit is dropped whole: with limit 96, a 3-byte character
    // starting at offset 95 leaves 95 bytes.
    if (next > limit) break;
    end = at = next;
  }
  return text.substr(0, end);
}

}  // namespace

std::int32_t TemporaryFileName::Hash(std::string_view text) {
  const std::vector<char16_t> units = Utf16Units(text);
  std::uint32_t lane1 = 5381;
  std::uint32_t lane2 = 5381;
  for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    lane1 = (lane1 * 33u) ^ units[i];
    // An odd length ends here: for "a", lane1 is 177573 ^ 97 = 177604 and lane2 stays 5381.
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    lane2 = (lane2 * 33u) ^ units[i + 1];
  }
  return static_cast<std::int32_t>(lane1 + lane2 * 1566083941u);
}

std::string TemporaryFileName::For(std::string_view url) {
  std::string_view segment = url;
  if (const auto slash = segment.rfind('/'); slash != std::string_view::npos) segment.remove_prefix(slash + 1);
  // Cut after the slash, so dots in earlier segments do not count; a URL ending in "/" leaves an
  // empty segment and a name that starts with "_".
  if (const auto dot = segment.rfind('.'); dot != std::string_view::npos) segment = segment.substr(0, dot);
  std::string name;
  for (const char c : CutToCharacters(segment, MaxSegmentLength)) {
    if (c != '\0') name += c;
  }
  // Widened first: the absolute value of the most negative hash does not fit 32 bits.
  const std::int64_t hash = Hash(url);
  return name + "_" + std::to_string(hash < 0 ? -hash : hash);
}

}  // namespace Tessarin::Assets
