#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Localization {

// One measured piece of a label's text.
struct Word {
  std::string rawLogicalString;  // as written, rich-text tags included
  bool isNonWhitespace = false;
  int advance = 0;  // summed advances in the label's font, size and style, tags removed
  bool isNewLine = false;
  int maxHeight = 0;  // the tallest glyph
  // Ended by an exclusive split character or by the end of its line: a space is due after it
  // on the same line.
  bool appendSpace = false;

  // The one marker of a line break.
  static const std::shared_ptr<const Word>& NewLine() {
    static const auto marker = std::make_shared<const Word>(Word{{}, false, 0, true, 0, false});
    return marker;
  }
};

// A laid-out text: words in order, line breaks as the NewLine marker; lengths in advance units.
struct Paragraph {
  std::vector<std::shared_ptr<const Word>> words;
  int lines = 0;
  int longestLineLength = 0;
  int longestWordLength = 0;
};

}  // namespace Tessarin::Localization
