/*
 * Checks text from markup to placed lines: parsing colour tags into runs, measuring glyphs, then
 * wrapping, cutting and aligning the runs in a rectangle. The parser and font tests need no scene,
 * while the Text tests build a component under a canvas root. Expected widths come from the same
 * font's MeasureWidth instead of fixed numbers, so they don't depend on the shape of a given font.
 * The layout is kept between reads, and one test compares it with a freshly made one after each
 * kind of change.
 */
#include <filesystem>
#include <functional>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Color;
using engine::FontLibrary;
using engine::FontStyle;
using engine::TextRun;

namespace {

// Unequal channels that match none of the colours used in tags, so text left in the base colour
// can't be taken for a tagged run.
constexpr Color kBase{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Open tags nest: a closing tag returns to the colour around it, so in the nested case "c" is red
// again, not the base colour. What doesn't parse as a tag is kept as text, and neighbouring pieces
// of one colour form a single run. In codes, 80 at the end is alpha 128 / 255, and #f00 doubles
// each digit to #ff0000.
TEST(RichTextTest, ColourTagsBecomeRuns) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"plain", "12.50", {{"12.50", kBase}}},
      {"empty", "", {}},
      {"one tag", "Pay <color=#FF0000>5</color> now", {{"Pay ", kBase}, {"5", kRed}, {" now", kBase}}},
      {"named, any case, quoted", "<COLOR=\"Blue\">a</Color>", {{"a", kBlue}}},
      {"with alpha", "<color=#ff000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}}}},
      {"short code", "<color=#f00>x</color>", {{"x", kRed}}},
      {"nested", "<color=red>a<color=blue>b</color>c</color>d",
       {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kBase}}},
      {"unclosed colours the rest", "a<color=red>bc", {{"a", kBase}, {"bc", kRed}}},
      {"stray closing tag stays text", "a</color>b", {{"a</color>b", kBase}}},
      {"unknown name stays text", "<color=reddish>a</color>", {{"<color=reddish>a</color>", kBase}}},
      {"bad code stays text", "<color=#12345>a", {{"<color=#12345>a", kBase}}},
      {"unfinished tag stays text", "1 <color=red 2", {{"1 <color=red 2", kBase}}},
      {"tag cut by another", "<color=<color=red>x", {{"<color=", kBase}, {"x", kRed}}},
      {"empty runs dropped, same colours merged", "<color=red></color>a<color=#123456>b</color>",
       {{"a", kBase}, {"b", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}}}},
      {"less-than sign", "1 < 2", {{"1 < 2", kBase}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto runs = engine::ParseRichText(c.text, kBase);
    // Stops on a different count, as the loop below indexes both lists by the same number.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      // Colours are compared with a small tolerance, since they come from divisions by 255; the
      // text has to match exactly.
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f);
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6f);
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6f);
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f);
    }
  }
}

TEST(FontTest, MetricsArePositiveAndBoldIsWider) {
  const auto font = FontLibrary::Get(FontLibrary::kDefaultFontName);
  EXPECT_TRUE(font->dynamic());
  EXPECT_GT(font->fontSize(), 0);
  for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
    SCOPED_TRACE(static_cast<int>(style));
    EXPECT_GT(font->CharacterAdvance(U'W', 32, style), 0);
    EXPECT_GT(font->GlyphHeight(U'W', 32, style), 0);
    // A line is higher than its tallest tested glyph, so that lines placed one line height apart
    // leave a gap.
    EXPECT_GT(font->LineHeight(32, style), font->GlyphHeight(U'W', 32, style));
  }
  // Checked for one glyph and for a whole string: a bold face that fell back to the normal one
  // would give equal widths.
  EXPECT_GT(font->CharacterAdvance(U'W', 32, FontStyle::Bold), font->CharacterAdvance(U'W', 32, FontStyle::Normal));
  EXPECT_GT(font->MeasureWidth("1234.56", 32, FontStyle::Bold), font->MeasureWidth("1234.56", 32, FontStyle::Normal));
  EXPECT_GT(font->CharacterAdvance(U'W', 64, FontStyle::Normal), font->CharacterAdvance(U'W', 32, FontStyle::Normal));
  // A space draws nothing, so its glyph has no height, although it still advances the line.
  EXPECT_EQ(font->GlyphHeight(U' ', 32, FontStyle::Normal), 0);
  EXPECT_THROW(font->LineHeight(0, FontStyle::Normal), std::invalid_argument);

  // A fixed-size font is measured at its own size and scaled.
  FontLibrary::Register("Fixed Sans", font->files(), 20, false);
  const auto fixed = FontLibrary::Get("Fixed Sans");
  // Size 40 is twice the registered 20, so the result is compared with twice the advance at 20,
  // not with the dynamic font's own advance at 40.
  EXPECT_FLOAT_EQ(fixed->CharacterAdvance(U'W', 40, FontStyle::Normal),
                  2 * font->CharacterAdvance(U'W', 20, FontStyle::Normal));
}

TEST(FontTest, MissingFileFailsNamingThePathAndUnknownNamesGetTheDefault) {
  // Registering stands outside the try block: it has to accept a missing file, and the error comes
  // when the font is fetched or measured.
  FontLibrary::Register("Gone", {"/nonexistent/fonts/Gone.ttf", ""});
  try {
    FontLibrary::Get("Gone")->LineHeight(12, FontStyle::Normal);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    // The message has to hold the full path, so that a wrong registration can be found from the
    // log alone.
    EXPECT_NE(std::string(error.what()).find("/nonexistent/fonts/Gone.ttf"), std::string::npos) << error.what();
  }
  // An unknown name is not an error, unlike a known name whose file is missing.
  EXPECT_EQ(FontLibrary::Get("No Such Font"), FontLibrary::Get(FontLibrary::kDefaultFontName));
}

class TextTest : public ui_testing::UiTest {
 protected:
  // Builds a text centred in the canvas root. Size 32 is the one the tests pass to MeasureWidth;
  // change both together or the width comparisons fail.
  engine::Text* MakeText(const std::string& value, glm::vec2 size) {
    auto* text = MakeRect(root(), "text", {0, 0}, size)->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(32);
    text->SetText(value);
    return text;
  }
};

TEST_F(TextTest, RunsFollowTheTextColourAndRichTextSetting) {
  engine::Text* text = MakeText("a<color=red>b</color>", {500, 100});
  // Set after the text: the runs have to take the new base colour, while the tagged run keeps its
  // own.
  text->SetColor(kBlue);
  EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"a", kBlue}, {"b", kRed}}));
  EXPECT_EQ(text->displayedText(), "ab");
  // With rich text off, the tags are ordinary characters and the whole string is one run.
  text->SetRichText(false);
  EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"a<color=red>b</color>", kBlue}}));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(TextTest, LayoutWrapsTruncatesAndAligns) {
  // 200 is narrow enough to force wrapping, and 1000 high enough that no line is dropped.
  engine::Text* text = MakeText("one two three four five six", {200, 1000});
  const auto font = text->font();
  // A copy, because layout() hands out the text's own stored object, which later changes replace.
  engine::TextLayout layout = text->layout();
  // Without a second line the loop below would prove nothing about wrapping.
  ASSERT_GT(layout.lines.size(), 1u);
  std::string rejoined;
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, 200);
    // The space at a break belongs to neither line, so joining the lines with one space has to
    // give back the original text.
    rejoined += (rejoined.empty() ? "" : " ") + engine::JoinRuns(line.runs);
  }
  EXPECT_EQ(rejoined, "one two three four five six");
  // The width covers just the visible characters of the line, without the space it was broken at.
  EXPECT_FLOAT_EQ(layout.lines[0].width, font->MeasureWidth(layout.lines[0].runs[0].text, 32, FontStyle::Normal));
  EXPECT_FLOAT_EQ(text->preferredHeight(), layout.height);

  // A word wider than the box keeps a line of its own; newlines always break.
  text->SetText("unbreakablewordthatiswide\nx");
  layout = text->layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_GT(layout.lines[0].width, 200);

  // Only the lines that fit the height stay.
  text->rectTransform()->SetSizeDelta({200, layout.lineHeight * 1.5f});
  layout = text->layout();
  EXPECT_EQ(layout.lines.size(), 1u);
  EXPECT_TRUE(layout.truncated);
  text->SetVerticalOverflow(engine::VerticalOverflow::Overflow);
  EXPECT_EQ(text->layout().lines.size(), 2u);

  // Alignment places the lines in the rectangle (local space, centred on the pivot).
  text->SetText("x");
  // Keeps "x" from being wrapped; vertical overflow is still on from the step above, so the height
  // can't drop the line either.
  text->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
  text->rectTransform()->SetSizeDelta({200, 100});
  text->SetAlignment(engine::TextAlignment::LowerRight);
  layout = text->layout();
  // The rectangle runs from -100 to 100 and from -50 to 50. A line's position is its top-left
  // corner, so a line at the lower right starts at 100 minus its width, with its top one line
  // height above -50.
  EXPECT_FLOAT_EQ(layout.lines[0].position.x, 100 - layout.lines[0].width);
  EXPECT_FLOAT_EQ(layout.lines[0].position.y, -50 + layout.lineHeight);
  text->SetAlignment(engine::TextAlignment::UpperCenter);
  layout = text->layout();
  EXPECT_FLOAT_EQ(layout.lines[0].position.x, -layout.lines[0].width / 2);
  EXPECT_FLOAT_EQ(layout.lines[0].position.y, 50);
  EXPECT_FLOAT_EQ(text->preferredWidth(), layout.lines[0].width);
}

// Each change is applied to a text that has already been laid out and to a new one that hasn't;
// equal results show that the stored layout was dropped.
TEST_F(TextTest, ALayoutIsKeptUntilWhatItWasMadeFromChanges) {
  struct Change {
    const char* name;
    std::function<void(engine::Text&)> apply;
  };
  // An entry added here has to alter the layout of the sample text, or the last check of the loop
  // fails.
  const Change changes[] = {
      {"text", [](engine::Text& t) { t.SetText("<color=red>nine</color> ten eleven"); }},
      {"rich text off", [](engine::Text& t) { t.SetRichText(false); }},
      {"colour", [](engine::Text& t) { t.SetColor(kBlue); }},
      {"font size", [](engine::Text& t) { t.SetFontSize(20); }},
      {"font style", [](engine::Text& t) { t.SetFontStyle(FontStyle::Bold); }},
      {"font", [](engine::Text& t) { t.SetFontName("DejaVu Sans Mono"); }},
      {"line spacing", [](engine::Text& t) { t.SetLineSpacing(1.5f); }},
      {"alignment", [](engine::Text& t) { t.SetAlignment(engine::TextAlignment::LowerRight); }},
      {"no wrapping", [](engine::Text& t) { t.SetHorizontalOverflow(engine::HorizontalOverflow::Overflow); }},
      {"no truncating", [](engine::Text& t) { t.SetVerticalOverflow(engine::VerticalOverflow::Overflow); }},
      {"rectangle", [](engine::Text& t) { t.rectTransform()->SetSizeDelta({320, 60}); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const auto make = [&] {
      // The sample has to wrap at 180 and lose lines at 100; otherwise switching off wrapping or
      // truncating would change nothing.
      engine::Text* text = MakeText("one <color=red>two</color> three four five six seven", {180, 100});
      text->SetColor(kBase);
      return text;
    };
    engine::Text* kept = make();
    // Reading the layout here is what fills the store; without it, `kept` would be as new as
    // `fresh`. The copy keeps the old state for comparison.
    const engine::TextLayout before = kept->layout();
    // Equal addresses show that two reads without a change give the same stored object.
    EXPECT_EQ(&kept->layout(), &kept->layout());
    change.apply(*kept);
    engine::Text* fresh = make();
    change.apply(*fresh);
    EXPECT_EQ(kept->layout(), fresh->layout());
    // Guards the check before it: if a change had no effect, a stale layout would pass as equal.
    EXPECT_NE(kept->layout(), before);
  }
}

TEST_F(TextTest, RunsOfALineStartAfterTheWidthsOfThoseBeforeThem) {
  engine::Text* text = MakeText("ab<color=red>cd</color>ef", {500, 100});
  const auto font = text->font();
  // Refers into the text's stored layout, so the text must stay unchanged while `line` is in use.
  const engine::TextLine& line = text->layout().lines.at(0);
  ASSERT_EQ(line.runs.size(), 3u);
  const float ab = font->MeasureWidth("ab", 32, FontStyle::Normal), cd = font->MeasureWidth("cd", 32, FontStyle::Normal);
  // Starts are counted from the beginning of the line: each is the sum of the widths before it, so
  // the last run starts at ab + cd and its own width plays no part.
  EXPECT_EQ(line.runStarts, (std::vector<float>{0, ab, ab + cd}));
}

}  // namespace
