/*
 * Checks the text layout on its own, with a fixed view in place of a label and no core started. A
 * text is split into a Paragraph of measured words, the paragraph is scaled or wrapped to the
 * view's rectangle, and BuildText turns it back into a string. The tests change the view's size,
 * spacing and rich-text flag between calls, so the layout must use the current values each time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/localization/label_text_layout.h"
#include "framework/utility/bidi_text.h"
#include "tests/support/fixed_label_view.h"

namespace {

using namespace Tessarin::Localization;
using Strings = std::vector<std::string>;

class LabelTextLayoutTest : public ::testing::Test {
 protected:
  // The layout gets the address of the view, so the view must outlive it. Declaring view before
  // layout ensures that, as members are destroyed in reverse order.
  LabelTextLayoutTest() { layout.SetView(&view); }

  // Rounded to a whole number because word advances and line lengths are added up as integers.
  int SpaceWidth() const { return static_cast<int>(std::lround(view.font->CharacterAdvance(U' ', view.fontSize, {}))); }
  // Measured at the font's own size, not the view's. The tests therefore convert with 40 /
  // fontSize wherever they need the height of a line at size 40.
  float LineHeight() const { return view.font->LineHeight(view.font->fontSize(), {}); }
  Paragraph Split(const std::string& text) const { return layout.GetLogicalTextStructure(text, SpaceWidth()); }
  // The words as "raw" with "+" for a due space, and "|" for a line break.
  static Strings Shape(const Paragraph& paragraph) {
    Strings shape;
    for (const auto& word : paragraph.words) {
      shape.push_back(word->isNewLine ? "|" : word->rawLogicalString + (word->appendSpace ? "+" : ""));
    }
    return shape;
  }

  testing_support::FixedLabelView view;
  // Must be declared before layout, whose initializer uses it.
  LabelTextSplitting splitting;
  LabelTextLayout layout{splitting};
};

TEST_F(LabelTextLayoutTest, TextSplitsIntoWordsAtTheSplitCharactersAndLines) {
  struct Case {
    std::string text;
    Strings words;
    int lines;
  };
  // Leading and repeated spaces leave no empty words, and the last word of a line still has its
  // space marked as due. "\r\n" counts as one break, while "\n\n" gives two and so an empty line.
  // A form feed separates words, but a tab stays inside one.
  const Case cases[] = {
      {"Buy now", {"Buy+", "now+"}, 1},
      {"  two   spaces ", {"two+", "spaces+"}, 1},
      {"line one\nline two", {"line+", "one+", "|", "line+", "two+"}, 2},
      {"a\r\nb\rc", {"a+", "|", "b+", "|", "c+"}, 3},
      {"x\n\ny", {"x+", "|", "|", "y+"}, 3},
      // An ideographic comma ends its word and stays in it, with no space due after it.
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C", {"\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81", "\xE4\xB8\x96\xE7\x95\x8C+"}, 1},
      {"\xE5\xA5\xBD\xE3\x80\x82", {"\xE5\xA5\xBD\xE3\x80\x82"}, 1},
      {"tab\tinside\fpage", {"tab\tinside+", "page+"}, 1},
      {"", {}, 1},
  };
  for (const Case& c : cases) {
    const Paragraph paragraph = Split(c.text);
    EXPECT_EQ(Shape(paragraph), c.words) << c.text;
    EXPECT_EQ(paragraph.lines, c.lines) << c.text;
  }
}

TEST_F(LabelTextLayoutTest, WordsAreMeasuredWithoutTheirTagsAndLinesWithTheirSpaces) {
  const Word plain = layout.MeasureWord("bold");
  EXPECT_GT(plain.advance, 0);
  EXPECT_GT(plain.maxHeight, 0);
  EXPECT_EQ(layout.MeasureWord("\xC2\xA0").advance, 0);  // a no-break space is white space
  EXPECT_FALSE(layout.MeasureWord("\xC2\xA0").isNonWhitespace);
  view.richText = true;
  EXPECT_EQ(layout.MeasureWord("<b>bold</b>").advance, plain.advance);
  EXPECT_EQ(layout.MeasureWord("<color=#ff0000>bold</color>").advance, plain.advance);
  EXPECT_EQ(layout.MeasureWord("<color=\"#ff0000\"><size=30>bold</size></color>").advance, plain.advance);
  // Text in angle brackets that does not form a tag will be drawn, so it has to count towards the
  // width.
  EXPECT_GT(layout.MeasureWord("<x y>bold").advance, plain.advance);  // not a tag
  view.richText = false;
  // With rich text off, the tags themselves are visible characters and are measured.
  EXPECT_GT(layout.MeasureWord("<b>bold</b>").advance, plain.advance);

  const Paragraph paragraph = Split("ab cd\nlonger line here");
  const int ab = layout.MeasureWord("ab").advance, cd = layout.MeasureWord("cd").advance;
  // Three words have two gaps. The space still due after the last word is not counted, or every
  // line would measure one space too wide.
  const int longest = layout.MeasureWord("longer").advance + layout.MeasureWord("line").advance +
                      layout.MeasureWord("here").advance + 2 * SpaceWidth();
  EXPECT_EQ(paragraph.longestLineLength, std::max(ab + cd + SpaceWidth(), longest));
  EXPECT_EQ(paragraph.longestWordLength, layout.MeasureWord("longer").advance);
  const TextBounds bounds = layout.CalculateBounds(view.font.get(), paragraph, 1, 40, 1, SpaceWidth(), LineHeight());
  EXPECT_FLOAT_EQ(bounds.width, static_cast<float>(longest));
  // Two lines at size 40, converted from the font's own size: with a line height of 24 at font
  // size 20 this would be 2 * 40 * 24 / 20 = 96.
  EXPECT_FLOAT_EQ(bounds.height, 2 * 40 * LineHeight() / static_cast<float>(view.font->fontSize()));
}

TEST_F(LabelTextLayoutTest, TheWrapSearchFindsTheLargestScaleWithinTheLineLimit) {
  // One line about twice as wide as the label, in a label tall enough for three lines.
  const std::string text = "Collect your daily reward before midnight";
  const Paragraph paragraph = Split(text);
  // Half the line's length forces a scale of about 0.5 without wrapping. The height of 3.2 lines
  // leaves room for breaks, so wrapping can reach a larger scale.
  view.width = static_cast<float>(paragraph.longestLineLength) / 2;
  view.height = 3.2f * 40 * LineHeight() / static_cast<float>(view.font->fontSize());
  const float unwrapped = layout.ResizeScale(paragraph, SpaceWidth(), LineHeight());
  // Makes sure the starting scale is low enough that wrapping has something to gain.
  ASSERT_LT(unwrapped, 0.6f);

  struct Case {
    const char* name;
    WrapMode mode;
    int maxLines;
    bool wraps;
  };
  const Case cases[] = {{"allowed", WrapMode::Allowed, 0, true},
                        {"one line at most", WrapMode::Allowed, 1, false},
                        {"not allowed", WrapMode::NotAllowed, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [result, scale] = layout.WrapText(paragraph, unwrapped, SpaceWidth(), LineHeight(), c.mode, c.maxLines);
    if (c.wraps) {
      EXPECT_GT(result->lines, 1);
      EXPECT_GT(scale, unwrapped);
      // The returned scale must belong to the returned paragraph, so computing it again from the
      // wrapped result has to give the same value.
      EXPECT_FLOAT_EQ(scale, layout.ResizeScale(*result, SpaceWidth(), LineHeight()));
      EXPECT_EQ(LabelTextLayout::BuildText(*result).find('\n') != std::string::npos, true);
    } else {
      // Compares addresses: when no wrapping is allowed, the caller gets its own paragraph back
      // rather than an equal copy. It must therefore stay alive as long as the result is used.
      EXPECT_EQ(result, &paragraph);
      EXPECT_FLOAT_EQ(scale, unwrapped);
    }
  }
  // A text that fits is left alone at scale 1.
  const Paragraph small = Split("Hi");
  const auto fitting = layout.WrapText(small, 1, SpaceWidth(), LineHeight(), WrapMode::Allowed, 0);
  EXPECT_EQ(fitting.paragraph, &small);
  EXPECT_FLOAT_EQ(fitting.scale, 1);
}

// A zero size means that direction sets no limit. Dividing by it, or taking it literally, would
// give an infinite scale or shrink the text to nothing.
TEST_F(LabelTextLayoutTest, ZeroSizesNeverLimitTheScale) {
  const Paragraph paragraph = Split("A rather long caption");
  const float lineHeight = 40 * LineHeight() / static_cast<float>(view.font->fontSize());
  const float widthRatio = 100.0f / static_cast<float>(paragraph.longestLineLength);
  struct Case {
    float width, height, lineSpacing;
    float expected;
  };
  // Half a line of height gives 0.5. In the last row the spacing of 0 makes the text measure 0
  // high, so the same half line no longer limits and only the width ratio is left.
  const Case cases[] = {
      {0, 0, 1, 1},                              // no room either way
      {0, lineHeight / 2, 1, 0.5f},              // no width: only the height limits
      {100, 0, 1, widthRatio},                   // no height: only the width limits
      {100, lineHeight / 2, 0, widthRatio},      // measured 0 high
  };
  for (const Case& c : cases) {
    view.width = c.width;
    view.height = c.height;
    view.lineSpacing = c.lineSpacing;
    EXPECT_FLOAT_EQ(layout.ResizeScale(paragraph, SpaceWidth(), LineHeight()), c.expected)
        << c.width << " x " << c.height << ", spacing " << c.lineSpacing;
  }
  view.width = 400;
  view.height = 100;
  view.lineSpacing = 1;
  EXPECT_FLOAT_EQ(layout.ResizeScale(Split(" "), SpaceWidth(), LineHeight()), 1.0f);  // measures 0 wide
  Paragraph none;
  // A Paragraph that was never filled by splitting gives 0, unlike the blank text above, which
  // went through Split and gives 1.
  EXPECT_FLOAT_EQ(layout.ResizeScale(none, SpaceWidth(), LineHeight()), 0.0f);
}

TEST_F(LabelTextLayoutTest, BuiltTextMarksEveryLineOfARightToLeftTextAndKeepsIdeographsTogether) {
  // The right-to-left mark, an invisible character that sets the direction of the line it starts.
  const std::string mark = "\xE2\x80\x8F";
  struct Case {
    std::string text;
    std::string built;
  };
  // The first line needs no mark because its own letters settle the direction; later lines get one
  // even if they hold only digits, as "1 2" does. A text that begins with Latin letters gets none,
  // though it contains a Hebrew letter.
  const Case cases[] = {
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA8\xD7\x91\n\xD7\x97\xD7\x91\xD7\xA8 9",
       "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA8\xD7\x91\n" + mark + "\xD7\x97\xD7\x91\xD7\xA8 9"},
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n1 2", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n" + mark + "1 2"},
      {"abc \xD7\x90\nxyz", "abc \xD7\x90\nxyz"},
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C", "\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C"},
      {"one\ntwo", "one\ntwo"},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelTextLayout::BuildText(Split(c.text)), c.built) << c.text;

  // Wrapped, the ideographs still join without a space where a line ends.
  Paragraph wrapped;
  const Paragraph ideographs = Split("\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x81\xE5\x86\x8D\xE8\xA7\x81");
  // The line as wrapping measures it: no space is due after the commas.
  LabelTextLayout::GetWrappedText(ideographs, wrapped, 1 << 30, SpaceWidth());
  // The limit of 1 << 30 is far wider than the text, so this pass only measures the line and
  // leaves its length in wrapped.
  EXPECT_EQ(wrapped.lines, 1);
  // One unit less than the measured length forces exactly one break. The limit is computed from
  // the old result before the call fills wrapped again.
  LabelTextLayout::GetWrappedText(ideographs, wrapped, wrapped.longestLineLength - 1, SpaceWidth());
  EXPECT_EQ(wrapped.lines, 2);
  // The break falls after the second comma and replaces nothing: there is no space before or after
  // it, and the words within the first line are joined directly.
  EXPECT_EQ(LabelTextLayout::BuildText(wrapped),
            "\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x81\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x81\n\xE5\x86\x8D\xE8\xA7\x81");
}

}  // namespace
