/*
 * Checks texts that are built from a translation key or a raw format plus parameters, and the
 * component that shows such a text in a scene. LocalizedText keeps its computed value until an
 * edit or MarkDirty makes it compute again, and a batch edit puts that off to its end.
 * LocalizedTextSetter listens to the localization service and passes each new text on through
 * textChanged, which SetterProbe records. The last test runs the same types with no localization
 * service registered.
 */
#include <gtest/gtest.h>

#include "engine/core/lifetime.h"
#include "framework/localization/localized_text.h"
#include "framework/localization/localized_text_setter.h"
#include "framework/utility/errors.h"
#include "tests/framework/localization/localization_fixture.h"

namespace {

using namespace localization_testing;
using Tessarin::Localization::LocalizedEntry;
using Tessarin::Localization::LocalizedText;
using Tessarin::Localization::LocalizedTextSetter;
using Strings = std::vector<std::string>;

// "coins" reads the same as its key in English but not in German, so only the German checks prove
// that a parameter was translated. "score" needs two parameters, which the tests on missing ones
// rely on.
const char* const kNode = R"({"languages": [{"name": "English"}, {"name": "German"}],
  "languageTranslationsCollection": {
    "english": {"score": "{0} of {1}", "coins": "coins", "title": "Shop"},
    "german": {"score": "{0} von {1}", "coins": "Münzen", "title": "Laden"}}})";

class LocalizedTextTest : public LocalizationTest {};

TEST_F(LocalizedTextTest, KeysAndRawFormatsAreFilledWithTheirParametersValues) {
  StartWith(kNode);
  auto parameters = std::make_shared<LocalizedText::EntryList>();
  LocalizedText text("score", parameters);
  parameters->emplace_back("3", false);  // the list is used as it is, not copied
  // The flag false above made "3" plain text; this call adds a translation key at index 1, so "{0}
  // of {1}" becomes "3 of coins".
  text.SetLocalizedStringParameter(1, "coins");
  EXPECT_EQ(text.Value(), "3 of coins");
  EXPECT_EQ(text.Parameters(), (Strings{"3", "coins"}));
  Localization()->SetActiveLanguage("German");
  // The value is kept between edits, so after the switch the text is marked dirty to be computed
  // again in German.
  text.MarkDirty();
  EXPECT_EQ(text.Value(), "3 von Münzen");
  // A new format leaves the parameters in place: {1} is still the translated key, and {0,3} pads
  // "3" on the left to a width of three.
  text.SetRawString("[{1}|{0,3}]");
  EXPECT_EQ(text.Value(), "[Münzen|  3]");
  EXPECT_EQ(text.ToString(), "[Münzen|  3]");
}

// Batch edits nest, and only the end that matches the first begin recomputes. Until then readers
// get the last computed value.
TEST_F(LocalizedTextTest, ABatchEditRecomputesOnceAtItsEnd) {
  StartWith(kNode);
  LocalizedText text("title");
  EXPECT_EQ(text.Value(), "Shop");
  int updates = 0, dirty = 0;
  auto updated = text.ValueUpdated().Subscribe([&] { ++updates; });
  auto marked = text.BecameDirty().Subscribe([&] { ++dirty; });
  text.BeginBatchEdit();
  text.BeginBatchEdit();
  text.SetLocalizedStringKey("score");
  text.SetRawStringParameter(0, "1");
  text.SetRawStringParameter(1, "2");
  text.EndBatchEdit();
  EXPECT_EQ(updates, 0) << "an edit is still open";
  EXPECT_EQ(text.ToString(), "Shop");
  text.EndBatchEdit();
  EXPECT_EQ(updates, 1);
  // One for each of the three edits, although the value was updated only once.
  EXPECT_EQ(dirty, 3);
  EXPECT_EQ(text.Value(), "1 of 2");
  EXPECT_THROW(text.EndBatchEdit(), std::exception) << "no edit is open";
  text.SetRawStringParameter(0, "5");
  EXPECT_EQ(updates, 2) << "outside a batch every change recomputes";
}

// Setting index 3 of an empty list creates four entries. The gaps 0 to 2 become translation keys
// with an empty key, and a negative index throws before the list is touched.
TEST_F(LocalizedTextTest, ParametersPastTheEndGrowTheListAndFormatErrorsShowTheUnformattedText) {
  StartWith(kNode);
  LocalizedText text("score");
  text.SetRawStringParameter(3, "x");
  const auto& parameters = text.localizedTextParams();
  ASSERT_EQ(parameters.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(parameters[i].isValueLocalizedStringKey);
    EXPECT_EQ(parameters[i].localizedStringKey, "");
  }
  EXPECT_FALSE(parameters[3].isValueLocalizedStringKey);
  EXPECT_EQ(parameters[3].rawString, "x");
  EXPECT_THROW(text.SetRawStringParameter(-1, "y"), Tessarin::ArgumentException);
  EXPECT_EQ(parameters.size(), 4u);

  LocalizedText shortOfOne("score");
  shortOfOne.SetRawStringParameter(0, "7");
  // One parameter for two placeholders: the text falls back to its unformatted form and logs the
  // error, whereas the service's own GetStringFormat throws.
  EXPECT_EQ(shortOfOne.Value(), "{0} of {1}");
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "Incorrect parameters count (1) in LocalizedText using localized string key \"score\". "
                      "FormatException message: Index (zero based)"),
            1);
}

// Hands the setter's text to the test.
class SetterProbe {
 public:
  // The callback holds the probe's address, so a probe has to stay where it was built for as long
  // as it is subscribed.
  explicit SetterProbe(LocalizedTextSetter* setter)
      : subscription_(setter->textChanged().Subscribe([this](const std::string& text) { shown.push_back(text); })) {}
  Strings shown;

 private:
  // Declared after `shown`, so the list exists before the first text can arrive and is destroyed
  // only after the subscription.
  engine::Subscription subscription_;
};

TEST_F(LocalizedTextTest, ASetterShowsItsTextOnItsFirstFrameAndAtEveryLanguageChange) {
  StartWith(kNode);
  auto* setter = engine::GameObject::Create("Caption")->AddComponent<LocalizedTextSetter>();
  setter->Text()->SetLocalizedStringKey("title");
  // Subscribed before the first frame, since that is when the setter sends its first text.
  SetterProbe probe(setter);
  Step();
  ASSERT_FALSE(probe.shown.empty());
  EXPECT_EQ(probe.shown.back(), "Shop");
  EXPECT_TRUE(setter->RegisteredInLocalizationService());
  // Emptied so that the next entry can only come from the language change.
  probe.shown.clear();
  Localization()->SetActiveLanguage("German");
  EXPECT_EQ(probe.shown.back(), "Laden");
  engine::DestroyImmediate(setter->gameObject());
  Localization()->SetActiveLanguage("English");  // the destroyed setter is no longer told
}

TEST_F(LocalizedTextTest, AnOlderKeyIsTakenOverOnlyByAnEmptyText) {
  StartWith(kNode);
  auto* empty = engine::GameObject::Create("Old")->AddComponent<LocalizedTextSetter>();
  empty->SetLegacyKey("title");
  auto* filled = engine::GameObject::Create("Filled")->AddComponent<LocalizedTextSetter>();
  filled->SetLegacyKey("coins");
  filled->Text()->SetLocalizedStringKey("score");
  SetterProbe emptyProbe(empty), filledProbe(filled);
  Step();
  // The old key moved into the empty text and was cleared on the setter. The filled one keeps its
  // old key, goes on showing "score" and reports the conflict.
  EXPECT_EQ(empty->localizedStringKey(), "");
  EXPECT_EQ(emptyProbe.shown.back(), "Shop");
  EXPECT_EQ(filled->localizedStringKey(), "coins");
  EXPECT_EQ(filledProbe.shown.back(), "{0} of {1}");
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "LocalizedTextSetter contains legacy localization key (coins), but it cannot be restored to "
                      "already filled localizedText (score)."),
            1);
}

TEST_F(LocalizedTextTest, WithoutALocalizationServiceTextsShowTheirKeyOrRawText) {
  // A framework without the localization service.
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  // The new registry is empty, so the core finds no localization service. The former one is kept
  // and restored at the end, after the core has been reset.
  const auto previous = Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  Core::Reset();
  LocalizedText key("score");
  key.SetRawStringParameter(0, "1");
  // With nothing to translate it, the key itself is shown and its parameter goes unused.
  EXPECT_EQ(key.Value(), "score");
  EXPECT_EQ(LocalizedEntry("title").Value(), "title");
  auto* setter = engine::GameObject::Create("Caption")->AddComponent<LocalizedTextSetter>();
  setter->Text()->SetRawString("{0} raw");
  SetterProbe probe(setter);
  Step();
  EXPECT_FALSE(setter->RegisteredInLocalizationService());
  EXPECT_EQ(probe.shown.back(), "{0} raw");
  engine::DestroyImmediate(setter->gameObject());
  Core::Reset();
  Tessarin::Utility::ReflectionUtility::UseRegistry(previous);
}

}  // namespace
