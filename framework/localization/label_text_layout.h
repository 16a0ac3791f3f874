#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "framework/localization/label_paragraph.h"

namespace Tessarin::Localization {

class ILocalizedLabel;

enum class WrapMode { NotAllowed = 0, Allowed = 1 };

// Where a label's text is split into words and lines.
struct LabelTextSplitting {
  // A word ends after such a character, which stays in the word (no space is due after it).
  std::vector<char32_t> inclusiveWordSplitChars{0xFF0C, 0x3002, 0x3001};
  // A word ends before such a character, which is dropped.
  std::vector<char32_t> exclusiveWordSplitChars{' ', '\n', '\r', '\f'};
  // Line separators, tried in this order.
  std::vector<std::string> linesSplitStrings{"\r\n", "\n", "\r"};
};

struct TextBounds {
  float width = 0;
  float height = 0;
};

// How a localized label lays its text out with the metrics of its view's font: words measured
// per line, the size the text needs, the largest scale at which it fits the view's rectangle
// (wrapping it onto more lines when allowed) and the text joined back from the laid-out words.
// Sizes are in the font's advance units at the view's size for a dynamic font, at the font's
// own size otherwise. Without a view nothing is measured and every size is 0.
class LabelTextLayout {
 public:
  // Rich-text tags as the layout recognises them: "<b>", "</b>", "<color=#ff0000>",
  // "<color="#ff0000">", "<size=40>".
  static std::string StripRichTextTags(std::string_view text);

  // Reads the splitting rules from `splitting`, which outlives it.
  explicit LabelTextLayout(const LabelTextSplitting& splitting) : splitting_(splitting) {}
  // The view that measures text (null: nothing is measured); it outlives the layout's use.
  void SetView(const ILocalizedLabel* view) { view_ = view; }

  // The text's lines split into measured words, a NewLine marker before every line but the
  // first; each line's length counts one space between its words.
  Paragraph GetLogicalTextStructure(std::string_view text, int spaceWidth) const;
  // The word measured without its rich-text tags (when the view takes rich text) and in
  // display order; white space measures 0.
  Word MeasureWord(std::string_view raw) const;
  // The size of the paragraph at `fontSize` (see the class comment for units), with one space
  // before each word that does not start its line.
  TextBounds CalculateBounds(const engine::Font* font, const Paragraph& paragraph, float lineSpacing, int fontSize,
                             float characterSize, int spaceWidth, float lineHeight) const;
  // The largest share of the view's font size, at most 1, at which the paragraph fits the
  // view's rectangle; 0 for a paragraph without lines. A side whose maximum or measured size is
  // 0 does not limit the scale.
  float ResizeScale(const Paragraph& paragraph, int spaceWidth, float lineHeight) const;
  // The paragraph re-wrapped so that no line is longer than `target` where that can be done
  // without splitting a word; white-space words are dropped.
  static void GetWrappedText(const Paragraph& input, Paragraph& output, int target, int spaceWidth);

  struct Wrapped {
    const Paragraph* paragraph;  // the input itself or a scratch paragraph of this layout
    float scale;
  };
  // Searches the wrap width that gives the largest scale, narrowing the target by 6 units a
  // round while it stays above the longest word; gives up after (longest word / 6 + 1) rounds
  // in a row that fit worse, or when a wrap has more than `maxWrapLines` lines (0: no limit).
  // With wrapping not allowed the paragraph stays as it is at `scale`. The result is valid
  // until the next call.
  Wrapped WrapText(const Paragraph& paragraph, float scale, int spaceWidth, float lineHeight, WrapMode wrapMode,
                   int maxWrapLines);
  // The words joined: a line feed for each NewLine marker (followed by a right-to-left mark
  // when the first word starts with a strong right-to-left character) and one space between
  // two words of a line when the first has a space due.
  static std::string BuildText(const Paragraph& paragraph);

 private:
  bool IsInclusive(char32_t c) const;
  bool IsExclusive(char32_t c) const;

  const LabelTextSplitting& splitting_;
  const ILocalizedLabel* view_ = nullptr;
  Paragraph scratch_[2];
};

}  // namespace Tessarin::Localization
