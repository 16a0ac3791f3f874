/*
 * Runs Label objects against a localization core and checks the text, font, size and parameters
 * they show. Node supplies the languages and translations as JSON; StartWith brings the core up
 * with it, and MakeLabel then creates labels with a given rectangle. Changes to key, language,
 * parameters, font or rectangle are expected to show in the label without a separate refresh call,
 * as long as it is active and the core has started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/font_library.h"
#include "framework/utility/bidi_text.h"
#include "framework/utility/errors.h"
#include "framework/utility/font_utility.h"
#include "tests/framework/localization/localization_fixture.h"

namespace {

using namespace localization_testing;
using Tessarin::Localization::Label;
using Tessarin::Localization::WrapMode;
using Strings = std::vector<std::string>;

constexpr const char* kReceipt = "\xF0\x9F\xA7\xBE";  // no DejaVu font has this emoji

// English, Hebrew and Turkish with a few translations; "Emoji" has a text no DejaVu font can draw.
std::string Node(const std::string& more = {}) {
  return std::string(R"({"languages": [{"name": "English"}, {"name": "Hebrew", "rightToLeft": true},
    {"name": "Turkish", "cultureInfoName": "tr-TR"}, {"name": "Emoji"}, {"name": "Declared"}],
  "fontsConfiguration": [{"fontName": "DejaVu Serif", "unsupportedLanguages": ["Declared"]}],
  "languageTranslationsCollection": {
    "english": {"greeting": "Hello", "count": "{0} of {1}", "city": "istanbul", "plain": "Shop"},
    "hebrew": {"greeting": "\u05e9\u05dc\u05d5\u05dd \u05d5\u05d1\u05e8\u05db\u05d4", "plain": "\u05d7\u05e0\u05d5\u05ea"},
    "turkish": {"city": "istanbul", "plain": "Mağaza"},
    "emoji": {"plain": "Shop", "other": ")") +
         kReceipt + R"("},
    "declared": {"plain": "Shop"}}})" +
         more;
}

class LabelTest : public LocalizationTest {};

TEST_F(LabelTest, ALabelShowsItsTranslationAndFollowsTheLanguage) {
  StartWith(Node());
  Label* label = MakeLabel({600.0f, 100.0f});
  label->SetText("greeting");
  EXPECT_EQ(label->text(), "Hello");
  // The label gets no second SetText: the language change alone must rebuild it from the key it
  // already holds.
  Localization()->SetActiveLanguage("Hebrew");
  // Shown in display order: the last letter of the logical text comes first.
  EXPECT_EQ(label->text(), Tessarin::Utility::BidiText::ToDisplayOrder(
                               "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x95\xD7\x91\xD7\xA8\xD7\x9B\xD7\x94"));
  // Two bytes are one Hebrew letter in UTF-8. This checks the order against a fixed value,
  // independent of the conversion function used for the expectation above.
  EXPECT_EQ(label->text().substr(0, 2), "\xD7\x94");

  label->SetText("missing");
  // A key without a translation is shown as it stands, so the label is not left blank.
  EXPECT_EQ(label->text(), "missing");
  Localization()->SetActiveLanguage("Turkish");
  label->SetText("city");
  label->SetCaseFormat(Tessarin::Utility::TextCaseFormat::UpperCase);
  // English and Turkish hold the same source text "istanbul", so the difference between the two
  // results comes from the case rules of the active language alone.
  EXPECT_EQ(label->text(), "\xC4\xB0STANBUL");  // Turkish case rules: a dotted capital I
  Localization()->SetActiveLanguage("English");
  // The case format is applied again after the language change, starting from the translation and
  // not from the upper-case text shown before.
  EXPECT_EQ(label->text(), "ISTANBUL");
}

TEST_F(LabelTest, RebuildsWaitForTheLabelToBeActiveAndForTheCoreToHaveStarted) {
  // Switches off the automatic start, which leaves a window in which the label has a key but no
  // running core.
  ShipLocalization(Node(), R"("servicesFacade": {"initializeCoreAutomatically": false})");
  Label* label = MakeLabel({600.0f, 100.0f});
  label->SetText("greeting");
  EXPECT_EQ(label->text(), "") << "the core has not started: the old text stays";
  // The pending change is remembered as dirty, which is how the text can appear later without a
  // new SetText.
  EXPECT_TRUE(label->labelController().isDirty());
  bool started = false;
  Core::Initialize([&](bool ok) { started = ok; });
  // Initialization is waited for by running the driver until the core reports itself ready, with
  // 5.0f as the limit.
  driver.RunUntil([&] { return Core::IsInitialized(); }, 5.0f);
  ASSERT_TRUE(started);
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_TRUE(label->labelController().RegisteredInLocalizationService());

  label->gameObject()->SetActive(false);
  Localization()->SetActiveLanguage("Turkish");
  label->SetText("plain");
  // Neither the new language nor the new key reaches an inactive label. Both take effect together
  // in the one rebuild when it is activated.
  EXPECT_EQ(label->text(), "Hello");
  label->gameObject()->SetActive(true);
  // The literal is split because a hex escape takes every hex digit that follows: "\x9Faza" would
  // swallow the a.
  EXPECT_EQ(label->text(), "Ma\xC4\x9F" "aza");
}

// A translated text is judged by its whole language, a given text by its own characters. This
// keeps one font across a language even where a single translation would fit the label's own.
TEST_F(LabelTest, TheFontIsTheLabelsOwnUnlessTheTextOrTheLanguageNeedsAnother) {
  StartWith(Node());
  const auto serif = engine::FontLibrary::Get("DejaVu Serif");
  const auto fallback = Tessarin::Utility::FontUtility::DefaultFont();
  // If both fonts were the same, the font comparisons below could not tell a replacement from the
  // original.
  ASSERT_NE(serif, fallback);
  struct Case {
    const char* name;
    const char* language;
    bool given;
    // Makes a given text follow the language's font choice too; with it "Shop" is replaced under
    // "Declared", without it the same text keeps its font.
    bool languageFontForGiven;
    std::string text;  // a key, or the given text
    bool replaced;
  };
  // In the "Emoji" row the shown text is just "Shop", which the font can draw. The replacement is
  // caused by the language's other translation.
  const Case cases[] = {
      {"a translation the language's texts all fit", "English", false, false, "plain", false},
      {"a language with a text the font lacks", "Emoji", false, false, "plain", true},
      {"a language the font's configuration excludes", "Declared", false, false, "plain", true},
      {"a given text the font draws", "Declared", true, false, "Shop", false},
      {"a given text with the language's font", "Declared", true, true, "Shop", true},
      {"a given text the font lacks", "English", true, false, std::string("Pay ") + kReceipt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Localization()->SetActiveLanguage(c.language);
    // A fresh label for each row, so a replacement made for one row cannot carry over to the next.
    Label* label = MakeLabel({600.0f, 100.0f});
    label->SetFont(serif);
    label->labelController().SetUseLanguageFontForNonLocalized(c.languageFontForGiven);
    int fontChanges = 0;
    // Subscribed after SetFont, so the counter sees only the changes that the text and language
    // cause.
    auto subscription = label->FontChanged().Subscribe([&](Tessarin::Localization::ILocalizedLabel&) { ++fontChanges; });
    if (c.given) {
      label->SetTextDirectly(c.text);
    } else {
      label->SetText(c.text);
    }
    EXPECT_EQ(label->font(), c.replaced ? fallback : serif);
    EXPECT_EQ(label->labelController().UsingReplacementFont(), c.replaced);
    EXPECT_EQ(fontChanges, c.replaced ? 1 : 0);
    // The label's own font must still be known after a replacement.
    EXPECT_EQ(label->labelController().InitialFont(), serif);
  }
}

TEST_F(LabelTest, ParameterSettersReplaceFromTheFirstAndKeepTheRest) {
  StartWith(Node());
  struct Case {
    const char* name;
    std::function<void(Label&)> change;
    Strings parameters;
  };
  // Each change is applied to the list a, b, c. Setting index 5 on three entries fills 3 and 4
  // with blanks and puts f at 5; only SetParametersList drops the entries it does not mention.
  const Case cases[] = {
      {"one value replaces the first", [](Label& l) { l.SetParameters("x"); }, {"x", "b", "c"}},
      {"a longer list appends", [](Label& l) { l.SetParameters({"w", "x", "y", "z"}); }, {"w", "x", "y", "z"}},
      {"an index past the end appends blanks", [](Label& l) { l.SetParameter(5, "f"); }, {"a", "b", "c", "", "", "f"}},
      {"index 0 is valid", [](Label& l) { l.SetParameter(0, "z"); }, {"z", "b", "c"}},
      {"a key with one value", [](Label& l) { l.SetText("count", "3"); }, {"3", "b", "c"}},
      {"a key with two values", [](Label& l) { l.SetText("count", "3", "5"); }, {"3", "5", "c"}},
      {"a direct text with one value", [](Label& l) { l.SetTextDirectly("{0}!", "x"); }, {"x", "b", "c"}},
      {"the whole list replaced", [](Label& l) { l.SetParametersList({"q"}); }, {"q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Label* label = MakeLabel({600.0f, 100.0f});
    label->SetParametersList({"a", "b", "c"});
    c.change(*label);
    EXPECT_EQ(label->labelController().parameters(), c.parameters);
  }
  Label* label = MakeLabel({600.0f, 100.0f});
  label->SetText("count", "3", "5");
  EXPECT_EQ(label->text(), "3 of 5");
  EXPECT_THROW(label->SetParameter(-1, "x"), Tessarin::ArgumentException);
  // The exception must come before any change: the list is the same as before the call.
  EXPECT_EQ(label->labelController().parameters(), (Strings{"3", "5"}));
  label->SetTextDirectly("{1} and {0}", "a", "b");
  EXPECT_EQ(label->text(), "b and a");
}

TEST_F(LabelTest, AFormatErrorShowsTheUnformattedText) {
  StartWith(Node());
  Label* label = MakeLabel({600.0f, 100.0f});
  // One value for a text with two places makes the formatting fail. The label then shows the raw
  // text with its braces instead of a half-filled one.
  label->SetText("count", std::vector<std::string>{"3"});
  EXPECT_EQ(label->text(), "{0} of {1}");
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "Incorrect parameters count (1) in label using translated string key \"count\". FormatException "
                      "message: Index (zero based) must be greater than or equal to zero and less than the size of the "
                      "argument list."),
            1);
  label->SetTextDirectly("{0} {1}", std::vector<std::string>{"x"});
  EXPECT_EQ(label->text(), "{0} {1}");
  // The shorter message matches both errors, the one for the key above and the one for the direct
  // text, hence 2.
  EXPECT_EQ(log.Count(engine::LogType::Error, "Incorrect parameters count (1) in label"), 2);
}

TEST_F(LabelTest, ATooWideTextIsScaledDownOrWrappedToFitItsRectangle) {
  StartWith(Node());
  Label* fits = MakeLabel({600.0f, 100.0f});
  fits->SetTextDirectly("Shop");
  EXPECT_EQ(fits->fontSize(), 40);
  EXPECT_EQ(fits->text(), "Shop");
  EXPECT_GT(fits->preferredWidth(), 0);

  const std::string text = "Collect your daily reward before midnight";
  Label* scaled = MakeLabel({300.0f, 150.0f});
  scaled->SetTextDirectly(text);
  const float width = scaled->labelController().PreferredWidth();
  // Guards the formula below, which only holds for a text that is really too wide.
  ASSERT_GT(width, 300.0f);
  // The size shrinks in proportion to the excess width: a text 800 wide in a 300 wide label would
  // get 40 * 300 / 800 = 15. The floor matters, since rounding up could make the text overflow
  // again.
  EXPECT_EQ(scaled->fontSize(), static_cast<int>(std::floor(40 * 300.0f / width)));
  EXPECT_EQ(scaled->text(), text);

  Label* wrapped = MakeLabel({300.0f, 150.0f});
  wrapped->SetWrapping(WrapMode::Allowed);
  wrapped->SetTextDirectly(text);
  EXPECT_NE(wrapped->text().find('\n'), std::string::npos);
  // Breaking the text shortens its longest line, so it needs less shrinking than the same text on
  // one line.
  EXPECT_GT(wrapped->fontSize(), scaled->fontSize());

  // A wider rectangle lets the same text grow again.
  static_cast<engine::RectTransform*>(scaled->transform())->SetSizeDelta({2000.0f, 150.0f});
  // Resizing alone triggers the new fit. It starts from the full size of 40, not from the reduced
  // one, or the text could never grow back.
  EXPECT_EQ(scaled->fontSize(), 40);
}

TEST_F(LabelTest, TheShownTextReadsAsContentOfEachKind) {
  StartWith(Node());
  Label* label = MakeLabel({600.0f, 100.0f});
  struct Case {
    std::string shown;
    int asInt;
    float asFloat;
  };
  // Integer and float reading differ in strictness: "1,234.5" and "1e3" are valid floats but give
  // 0 as integers. Parentheses mean a negative number, so "(2.5)" is -2.5, and text that is no
  // number gives 0 for both.
  const Case cases[] = {{"42", 42, 42.0f},       {"+7", 7, 7.0f},         {"1,234.5", 0, 1234.5f},
                        {"(2.5)", 0, -2.5f},     {"1e3", 0, 1000.0f},         {"abc", 0, 0.0f}};
  for (const Case& c : cases) {
    label->SetContent(c.shown);
    EXPECT_EQ(label->ContentText(), c.shown);
    EXPECT_EQ(label->ContentInt(), c.asInt) << c.shown;
    EXPECT_FLOAT_EQ(label->ContentFloat(), c.asFloat) << c.shown;
  }
  label->SetContent(0.25f);
  EXPECT_EQ(label->text(), "0.25");
  label->SetContent(-3);
  EXPECT_EQ(label->text(), "-3");
  // Content counts as given text, not as a key, so it is not looked up among the translations.
  EXPECT_TRUE(label->labelController().useNonLocalizedTextInput());
}

}  // namespace
