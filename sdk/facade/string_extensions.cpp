/*
 * Cuts texts into owned strings with a scan from one separator to the next.
 */
#include "sdk/facade/string_extensions.h"

namespace Vexta::Utils {

std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (const std::string& piece : Split(text, std::string_view(&separator, 1))) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  // An empty separator would match at the start position again and again without moving on, so the
  // loop below would not end.
  if (separator.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // The piece after the last separator is added before returning, so "a,b," gives "a", "b" and
    // "", and an empty text gives one empty piece.
    if (end == std::string_view::npos) return pieces;
    start = end + separator.size();
  }
}

std::vector<std::string> Split(std::string_view text, char separator, int count) {
  std::vector<std::string> pieces;
  if (count < 1) return pieces;
  std::size_t start = 0;
  // Stops one piece short of the count so the last takes the rest: "a,b,c" with a count of 2 gives
  // "a" and "b,c".
  while (static_cast<int>(pieces.size()) < count - 1) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace Vexta::Utils
