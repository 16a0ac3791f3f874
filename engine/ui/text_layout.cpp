/*
 * Breaks coloured runs into lines by working on their joined text: paragraphs and words become
 * byte ranges, which are cut back into runs once the breaks are known. A word may therefore change
 * colour halfway without gaining a break point. LayoutText finds the ranges first, then adds lines
 * from the top until the next would pass the height limit.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace engine {

namespace {

struct Range {
  std::size_t begin, end;
};

// The part of the runs between two byte offsets of their joined text.
std::vector<TextRun> SliceRuns(const std::vector<TextRun>& runs, Range range) {
  std::vector<TextRun> slice;
  std::size_t offset = 0;
  for (const TextRun& run : runs) {
    const std::size_t runEnd = offset + run.text.size();
    const std::size_t b = std::max(offset, range.begin);
    const std::size_t e = std::min(runEnd, range.end);
    // Runs outside the range give b >= e and are skipped: from "ab" and "cd", the range 1 to 3
    // yields "b" and "c".
    if (b < e) slice.push_back({run.text.substr(b - offset, e - b), run.color});
    offset = runEnd;
  }
  return slice;
}

// Where the word starting at `from` ends: after any spaces before it and its letters.
std::size_t WordEnd(std::string_view text, std::size_t from, std::size_t limit) {
  // Moves on by at least one byte whenever from is below limit, which is what lets the loops in
  // BreakParagraph end.
  std::size_t at = from;
  while (at < limit && text[at] == ' ') ++at;
  while (at < limit && text[at] != ' ') ++at;
  return at;
}

// Greedy breaking of one paragraph (no '\n' inside) into line ranges.
template <class Measure>
void BreakParagraph(std::string_view text, Range paragraph, float wrapWidth, Measure&& measure,
                    std::vector<Range>& lines) {
  std::size_t lineStart = paragraph.begin;
  while (lineStart < paragraph.end) {
    // The first word always stays, however wide; the others while the line still fits.
    std::size_t lineEnd = WordEnd(text, lineStart, paragraph.end);
    while (lineEnd < paragraph.end) {
      const std::size_t next = WordEnd(text, lineEnd, paragraph.end);
      // With room for five equally wide characters, "aa bb cc" fits up to 5 but not up to 8, so
      // the line ends at 5 and the next starts at 6, past the space.
      if (measure(Range{lineStart, next}) > wrapWidth) break;
      lineEnd = next;
    }
    lines.push_back({lineStart, lineEnd});
    lineStart = lineEnd;
    while (lineStart < paragraph.end && text[lineStart] == ' ') ++lineStart;
  }
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const Font& font, const TextLayoutSettings& settings) {
  TextLayout layout;
  layout.lineHeight = font.LineHeight(settings.size, settings.style);
  const std::string text = JoinRuns(runs);
  auto measure = [&](Range r) {
    return font.MeasureWidth(std::string_view(text).substr(r.begin, r.end - r.begin), settings.size, settings.style);
  };

  std::vector<Range> ranges;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // An empty paragraph skips BreakParagraph, which would add no range for it and so lose the
    // blank line.
    if (std::isfinite(settings.wrapWidth) && end > start) {
      BreakParagraph(text, {start, end}, settings.wrapWidth, measure, ranges);
    } else {
      ranges.push_back({start, end});
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  if (text.empty()) ranges.clear();

  const float step = layout.lineHeight * settings.lineSpacing;
  for (const Range& range : ranges) {
    // The first line costs its full height, later ones a step: at line height 20, spacing 1.5 and
    // limit 60, two lines reach 20 and 50, and a third at 80 is left out.
    const float heightWith = layout.lines.empty() ? layout.lineHeight : layout.height + step;
    if (heightWith > settings.maxHeight) {
      layout.truncated = true;
      break;
    }
    TextLine line;
    line.runs = SliceRuns(runs, range);
    float start = 0;
    for (std::size_t k = 0; k < line.runs.size(); ++k) {
      if (k > 0) start += font.MeasureWidth(line.runs[k - 1].text, settings.size, settings.style);
      line.runStarts.push_back(start);
    }
    line.width = measure(range);
    layout.width = std::max(layout.width, line.width);
    layout.height = heightWith;
    layout.lines.push_back(std::move(line));
  }
  return layout;
}

}  // namespace engine
