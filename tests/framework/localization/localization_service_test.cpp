/*
 * Starts the framework with a shipped "localization" node and checks how the running service
 * behaves. Languages and Entry build that node as JSON text, the fixture's StartWith ships it and
 * starts the core, and the assertions then read the service's answers, the records of registered
 * observers and the captured log. The initial language is chosen during the start, so the device
 * locale, the stored choice and the type registry have to be in place before StartWith. The core,
 * the registry and the in-memory data store are shared by the whole process, so a test that
 * replaces them resets the core and puts the former registry back at its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/lifetime.h"
#include "engine/ui/font_library.h"
#include "framework/core/core_service.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/localization/localization_commands.h"
#include "framework/localization/localization_config_node.h"
#include "framework/utility/errors.h"
#include "tests/framework/localization/localization_fixture.h"

namespace {

using namespace localization_testing;
using Strings = std::vector<std::string>;

// ChoiceLines keeps only messages that open with one of these, so unrelated log output can't break
// the exact comparison of lines. No entry is the beginning of another, so a message is listed at
// most once. A choice message with a new opening has to be added here, or the tests won't see it.
constexpr const char* kLanguageLinePrefixes[] = {"Resolved initial", "Language identifier", "Starting localization",
                                                 "There's no language", "Language `", "Language to set"};

// Adds a filter over the captured log, so that a start can be compared with the whole sequence of
// decisions it reported and not just with its result.
class LocalizationServiceTest : public LocalizationTest {
 protected:
  // What the start wrote about its choice, in order.
  Strings ChoiceLines() const {
    Strings lines;
    for (const auto& entry : log.entries()) {
      for (const char* prefix : kLanguageLinePrefixes) {
        // Searching backwards from position 0 can only match at position 0, which makes this a
        // plain "starts with" test.
        if (entry.message.rfind(prefix, 0) == 0) lines.push_back(entry.message);
      }
    }
    return lines;
  }
};

// `entries` is the comma-joined content of the array and `more` is pasted in after it as further
// members, so both must already be valid JSON. Languages("", R"("a": 1)") gives {"languages": [],
// "a": 1}.
std::string Languages(const std::string& entries, const std::string& more = {}) {
  return "{\"languages\": [" + entries + "]" + (more.empty() ? "" : ", " + more) + "}";
}

// The name goes in unescaped, so it must not hold quotes or backslashes. Entry("French", false)
// gives {"name": "French", "isSupported": false}.
std::string Entry(const std::string& name, bool supported = true) {
  return R"({"name": ")" + name + R"(", "isSupported": )" + (supported ? "true" : "false") + "}";
}

// Covers the whole order of choice: the device's language, then English as the default, then a
// configured name such as "British English", then the first entry of the list. A candidate that is
// missing and one that is configured but unsupported are both passed over, each with its own
// message.
TEST_F(LocalizationServiceTest, TheStartChoosesTheDeviceLanguageOrFallsBackInOrder) {
  const std::string english = Entry("English");
  struct Case {
    const char* name;
    const char* deviceLanguage;
    std::string node;
    const char* active;
    Strings lines;
  };
  // The lines are compared in full and in order, so they show the path as well as the result. For
  // "de" with Spanish and British English configured, German is resolved and not found, English is
  // not found either, and British English is taken although Spanish stands before it. With only an
  // unsupported French, the fallback finds nothing, German stays the identifier and setting it
  // fails, so no language is active. An unknown device code resolves to English at once, and an
  // empty list writes none of these lines.
  const Case cases[] = {
      {"device language found", "he", Languages(english + "," + Entry("Hebrew")), "Hebrew",
       {"Resolved initial language identifier: 'Hebrew'.", "Language identifier after save: 'Hebrew'.",
        "Language identifier after fallback: 'Hebrew'.", "Starting localization with language identifier 'Hebrew'."}},
      {"device language unsupported", "fr", Languages(english + "," + Entry("French", false)), "English",
       {"Resolved initial language identifier: 'French'.", "Language identifier after save: 'French'.",
        "Language `French` is in config, but is unsupported.", "Language identifier after fallback: 'English'.",
        "Starting localization with language identifier 'English'."}},
      {"device language missing", "de", Languages(english + "," + Entry("Spanish")), "English",
       {"Resolved initial language identifier: 'German'.", "Language identifier after save: 'German'.",
        "There's no language with identifier: 'German' in the Localization Config Node.",
        "Language identifier after fallback: 'English'.", "Starting localization with language identifier 'English'."}},
      {"default missing, an English one configured", "de", Languages(Entry("Spanish") + "," + Entry("British English")),
       "British English",
       {"Resolved initial language identifier: 'German'.", "Language identifier after save: 'German'.",
        "There's no language with identifier: 'German' in the Localization Config Node.",
        "There's no language with identifier: 'English' in the Localization Config Node.",
        "Language identifier after fallback: 'British English'.",
        "Starting localization with language identifier 'British English'."}},
      {"default missing, no English", "de", Languages(Entry("Spanish") + "," + Entry("French")), "Spanish",
       {"Resolved initial language identifier: 'German'.", "Language identifier after save: 'German'.",
        "There's no language with identifier: 'German' in the Localization Config Node.",
        "There's no language with identifier: 'English' in the Localization Config Node.",
        "Language identifier after fallback: 'Spanish'.", "Starting localization with language identifier 'Spanish'."}},
      {"device language unknown", "xx", Languages(english), "English",
       {"Resolved initial language identifier: 'English'.", "Language identifier after save: 'English'.",
        "Language identifier after fallback: 'English'.", "Starting localization with language identifier 'English'."}},
      {"default forced", "he", Languages(english + "," + Entry("Hebrew"), R"("forceDefaultLanguage": true)"), "English",
       {"Resolved initial language identifier: 'English'.", "Language identifier after save: 'English'.",
        "Language identifier after fallback: 'English'.", "Starting localization with language identifier 'English'."}},
      {"nothing supported", "de", Languages(Entry("French", false)), "(none)",
       {"Resolved initial language identifier: 'German'.", "Language identifier after save: 'German'.",
        "There's no language with identifier: 'German' in the Localization Config Node.",
        "There's no language with identifier: 'English' in the Localization Config Node.",
        "Language identifier after fallback: 'German'.", "Starting localization with language identifier 'German'.",
        "There's no language with identifier: 'German' in the Localization Config Node.",
        "Language to set is null, or the used language identifier is incorrect and the language is not defined in "
        "Config"}},
      {"empty list", "de", Languages(""), "(none)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a start of its own, because the choice is made while the core starts. The
    // locale script therefore comes before StartWith, and the log is cleared in between so that
    // ChoiceLines sees this start alone.
    Restart();
    device->locale().SetScript({true, c.deviceLanguage, ""});
    log.Clear();
    StartWith(c.node);
    ASSERT_TRUE(Localization());
    // Holds for the last two cases too: a service that found no language to activate still counts
    // as initialized.
    EXPECT_TRUE(Localization()->IsInitialized());
    EXPECT_EQ(ActiveName(), c.active);
    EXPECT_EQ(ChoiceLines(), c.lines);
  }
}

// A failed look-up returns false but still fills the text: with the key normally, or with the
// reason when returnDebugInfoInLocalizedStrings is on. Nested translations are reached by a path,
// so "menu/play" finds "Play" inside "menu".
TEST_F(LocalizationServiceTest, LookUpsGiveTheTranslationOrTheirFallBackText) {
  const std::string translations = R"("languageTranslationsCollection": {"english": {"greeting": "Hello {0}!", "menu": {"play": "Play"}}})";
  struct Case {
    bool debug;
    const char* key;
    bool noLanguage;
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {false, "menu/play", false, "Play", true},
      {false, "missing", false, "missing", false},
      {true, "missing", false, "key not found in lang English / missing", false},
      {false, "", false, "", false},
      {true, "", false, "key is empty", false},
      {false, "menu/play", true, "menu/play", false},
      {true, "menu/play", true, "language is null / menu/play", false},
  };
  // The debug switch is part of the configuration, so each of its values takes a restart, and the
  // inner loop runs only the rows meant for that value.
  for (const bool debug : {false, true}) {
    Restart();
    StartWith(Languages(Entry("English"), translations + R"(, "returnDebugInfoInLocalizedStrings": )" +
                                              (debug ? "true" : "false")));
    const auto service = Localization();
    for (const Case& c : cases) {
      if (c.debug != debug) continue;
      SCOPED_TRACE(std::string(c.key) + (debug ? " (debug)" : ""));
      std::string text;
      // Asking for "english" finds the entry named "English", since language names are matched
      // without regard to case.
      const LanguagePtr language = c.noLanguage ? nullptr : service->GetLanguage("english");
      EXPECT_EQ(service->TryGetString(c.key, language, text), c.found);
      EXPECT_EQ(text, c.text);
    }
  }
  // Counted over both starts: "missing" is looked up once with the debug switch off and once with
  // it on, and so is the null language. The log is not cleared in between, or these counts would
  // be 1.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Key 'missing' not found in localization data for 'English'"), 2);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Language passed to 'TryGetString' is null."), 2);

  const std::vector<Tessarin::FormatArgument> name = {"Ann"};
  // Still the service of the second start, with English active: {0} in "Hello {0}!" takes the
  // first argument. With an empty argument list the placeholder has nothing to take, and the
  // format error reaches the caller instead of a fallback text.
  EXPECT_EQ(Localization()->GetStringFormat("greeting", name), "Hello Ann!");
  EXPECT_THROW(Localization()->GetStringFormat("greeting", {}), Tessarin::FormatException);
  EXPECT_EQ(Localization()->GetAllStrings(), (Strings{"Hello {0}!"}));  // "menu/play" is a sub-tree
}

// Without an active language a single look-up still answers, giving the key back with a warning,
// while a request for all strings throws, so callers of GetAllStrings have to know that a language
// is active.
TEST_F(LocalizationServiceTest, AConfigurationWithoutLanguagesStartsWithNoneActive) {
  StartWith(Languages(""));
  EXPECT_EQ(ActiveName(), "(none)");
  EXPECT_EQ(Localization()->GetString("title"), "title");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Language passed to 'TryGetString' is null."), 1);
  EXPECT_THROW(Localization()->GetAllStrings(), Tessarin::InvalidOperationException);
}

// A language is accepted by identity, not by name: it must be one of the objects the service built
// from its configuration. Names and system languages are first turned into such an object.
TEST_F(LocalizationServiceTest, OnlyTheServicesOwnSupportedLanguagesBecomeActiveAndEachChangeIsTold) {
  StartWith(Languages(Entry("English") + "," + Entry("Hebrew")));
  const auto service = Localization();
  // The service is handed a plain pointer to an object on the stack, so the observer has to be
  // unregistered before the test leaves this scope. Deinitialize does that at the end.
  RecordingObserver observer;
  service->RegisterILanguageChangeObserver(&observer);
  EXPECT_TRUE(observer.registered);
  Strings raised;
  auto subscription = service->LanguageChanged().Subscribe([&](const LanguagePtr& l) { raised.push_back(l->Name()); });

  service->SetActiveLanguage("HEBREW");
  service->SetActiveLanguage(service->GetLanguage("hebrew"));  // the same object again: nothing
  // Carries the name of a configured language but is a different object. The service logs an error
  // and changes nothing, so neither the observer nor the event hears of it.
  Tessarin::Localization::Language stranger;
  stranger.name = "English";
  service->SetActiveLanguage(std::make_shared<Tessarin::Localization::Language>(stranger));
  EXPECT_EQ(log.Count(engine::LogType::Error, "Attempting to set language 'English' but it is not defined in Config"), 1);
  service->SetActiveLanguage(platform::android::SystemLanguage::English);
  // A null language throws, whereas an unknown one is only logged.
  EXPECT_THROW(service->SetActiveLanguage(LanguagePtr()), Tessarin::ArgumentException);

  // Five calls give two changes: "HEBREW" and the system language English switch, while the
  // repeated object, the stranger and the null pointer do not. Observers and event subscribers get
  // the same sequence.
  EXPECT_EQ(observer.changes, (Strings{"Hebrew", "English"}));
  // The overload that takes a string is not called by the service; observers are told through the
  // one that takes the language object.
  EXPECT_EQ(observer.formerCalls, 0);
  EXPECT_EQ(raised, (Strings{"Hebrew", "English"}));
  EXPECT_EQ(service->GetAllLanguageNames(), (Strings{"English", "Hebrew"}));

  // The scene events' command switches by name; its former form warns first.
  auto* parameter = engine::GameObject::Create("Switch")->AddComponent<Tessarin::Localization::LanguageParam>();
  parameter->language = "hebrew";
  Tessarin::Localization::LocaleCommands::SetActiveLanguage(parameter);
  EXPECT_EQ(ActiveName(), "Hebrew");
  EXPECT_EQ(log.Count(engine::LogType::Warning, Tessarin::Localization::LocaleCommands::ObsoleteWarning), 1);
  // A scene event without its parameter is answered with an error in the log, not an exception,
  // and leaves the language alone. The list below therefore grows by one entry only, from the
  // command before.
  Tessarin::Localization::LocalizationCommands::SetActiveLanguage(nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, Tessarin::Localization::LocalizationCommands::MissingParameterError), 1);
  EXPECT_EQ(observer.changes, (Strings{"Hebrew", "English", "Hebrew"}));

  // Deinitializing tells the remaining observers that they are unregistered and drops them, so no
  // pointer to the local observer is left behind.
  service->Deinitialize();
  EXPECT_FALSE(observer.registered);
}

// Observers may change the registrations while a change is being told. The order of registration
// decides who is still waiting at that moment, so the set-up below is sensitive to order.
TEST_F(LocalizationServiceTest, ObserversAreToldFromASnapshotSoTheyMayLeaveOrRemoveOthers) {
  StartWith(Languages(Entry("English") + "," + Entry("Hebrew") + "," + Entry("Arabic")));
  const auto service = Localization();
  Tessarin::Localization::Label* label = MakeLabel({300.0f, 80.0f});
  label->SetTextDirectly("hello");
  ASSERT_TRUE(label->labelController().RegisteredInLocalizationService());

  RecordingObserver later;
  // The lambda can't be given the observer it is being built into, so it captures this pointer by
  // reference and reads it only when called, after it has been set.
  RecordingObserver* self = nullptr;
  RecordingObserver leaving([&] { service->UnregisterILanguageChangeObserver(self); });
  self = &leaving;
  // Removes one observer and destroys the owner of another while both still wait for their turn.
  RecordingObserver remover([&] {
    service->UnregisterILanguageChangeObserver(&later);
    engine::DestroyImmediate(label->gameObject());
  });
  RecordingObserver staying;
  for (RecordingObserver* o : {&leaving, &remover, &staying}) service->RegisterILanguageChangeObserver(o);
  // The label registered first; it is destroyed before its turn in the next change, so it is
  // not told of that one.
  service->UnregisterILanguageChangeObserver(&label->labelController());
  service->RegisterILanguageChangeObserver(&label->labelController());
  service->RegisterILanguageChangeObserver(&later);

  // The snapshot holds leaving, remover, staying, the label and later, in that order. The first
  // takes itself out, the second takes out the last two, and staying is still told although the
  // list shrank before its turn. Being in the snapshot is not enough to be told: later is skipped
  // because it is no longer registered when its turn comes.
  service->SetActiveLanguage("Hebrew");
  EXPECT_EQ(leaving.changes, (Strings{"Hebrew"}));
  EXPECT_EQ(staying.changes, (Strings{"Hebrew"}));
  EXPECT_TRUE(later.changes.empty());
  EXPECT_FALSE(leaving.registered);

  service->SetActiveLanguage("Arabic");
  EXPECT_EQ(leaving.changes, (Strings{"Hebrew"}));
  EXPECT_EQ(staying.changes, (Strings{"Hebrew", "Arabic"}));
  // These two are still registered and live on the stack, so they must go before the scope ends;
  // leaving and later were already removed during the first change.
  service->UnregisterILanguageChangeObserver(&remover);
  service->UnregisterILanguageChangeObserver(&staying);
}

// Fixes the order inside a switch: the active language is set, then the observers are told one
// after another, then the event is raised. An exception from an observer ends this sequence where
// it stands.
TEST_F(LocalizationServiceTest, AnObserversExceptionReachesTheCallerAndTheEventIsNotRaised) {
  StartWith(Languages(Entry("English") + "," + Entry("Hebrew")));
  const auto service = Localization();
  RecordingObserver failing([] { throw std::runtime_error("observer failed"); });
  RecordingObserver after;
  service->RegisterILanguageChangeObserver(&failing);
  service->RegisterILanguageChangeObserver(&after);
  int raised = 0;
  auto subscription = service->LanguageChanged().Subscribe([&](const LanguagePtr&) { ++raised; });
  EXPECT_THROW(service->SetActiveLanguage("Hebrew"), std::runtime_error);
  EXPECT_TRUE(after.changes.empty());
  EXPECT_EQ(raised, 0);
  // The switch is not undone, so a caller that catches the exception must not take it to mean that
  // the old language is still active.
  EXPECT_EQ(ActiveName(), "Hebrew");
  service->UnregisterILanguageChangeObserver(&failing);
  service->UnregisterILanguageChangeObserver(&after);
}

// A font is judged by the characters that a language's texts really draw. What stands inside a
// placeholder is replaced before display and doesn't count, while doubled braces are literal text
// and do.
TEST_F(LocalizationServiceTest, AFontSupportsALanguageWhenItDrawsEveryTextOutsideThePlaceholders) {
  const char* const receipt = "\xF0\x9F\xA7\xBE";  // a receipt emoji, which no DejaVu font has
  // Each language isolates one rule. "escaped" has the emoji between doubled braces, where it is
  // drawn; "inside" has it within a placeholder, where it is not; "stray" and "nested" have
  // unbalanced braces around drawable text.
  const std::string translations = std::string(R"("languageTranslationsCollection": {)") +
                                   R"("plain": {"a": "Pay {0} now", "b": "{{literal}} and {1:F2}"},)" +
                                   R"("escaped": {"a": "{{)" + receipt + R"(}}"},)" +
                                   R"("inside": {"a": "Total {)" + receipt + R"(}"},)" +
                                   R"("stray": {"a": "a } b"},)" +
                                   R"("nested": {"a": "{0{1}} x"},)" +
                                   R"("declared": {"a": "fine"}})";
  // "Declared" is refused by this list alone: its only text, "fine", could be drawn.
  const std::string fonts = R"("fontsConfiguration": [{"fontName": "DejaVu Sans", "unsupportedLanguages": ["Declared"]}])";
  StartWith(Languages(Entry("Plain") + "," + Entry("Escaped") + "," + Entry("Inside") + "," + Entry("Stray") + "," +
                          Entry("Nested") + "," + Entry("Declared"),
                      translations + "," + fonts));
  const auto service = Localization();
  const auto font = engine::FontLibrary::Get("DejaVu Sans");
  struct Case {
    const char* language;
    bool supported;
    int bracketWarnings;
  };
  // Faulty braces cost a warning but not the support: "a } b" gives one and "{0{1}} x" gives two,
  // and both languages stay supported.
  const Case cases[] = {{"Plain", true, 0},  {"Escaped", false, 0}, {"Inside", true, 0},
                        {"Stray", true, 1},  {"Nested", true, 2},   {"Declared", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Cleared for each language, so the count below covers both calls together. A second scan
    // would double the warnings of Stray and Nested.
    log.Clear();
    EXPECT_EQ(service->FontSupportsLanguage(font, service->GetLanguage(c.language)), c.supported);
    EXPECT_EQ(service->FontSupportsLanguage(font, service->GetLanguage(c.language)), c.supported);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Incorrect curly brackets sequence"), c.bracketWarnings)
        << "a language is scanned once per font";
  }
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Unsupported character"), 0);
  // Takes a font that has not been asked about so far. The report names the character by its code
  // point, 129534 (U+1F9FE), so the four UTF-8 bytes must be read as one character, and it quotes
  // the text with its braces still doubled.
  EXPECT_FALSE(service->ValidateFont(engine::FontLibrary::Get("DejaVu Serif"), "Escaped"));
  EXPECT_EQ(log.Count(engine::LogType::Warning, std::string("Unsupported character '") + receipt + "' (129534) in text \"{{" +
                                                    receipt + "}}\""),
            1);
  EXPECT_THROW(service->FontSupportsLanguage(nullptr, service->GetLanguage("Plain")), Tessarin::ArgumentException);
  EXPECT_THROW(service->FontSupportsLanguage(font, nullptr), Tessarin::ArgumentException);
}

// Former type names have to keep working both as interfaces asked of the core and as names in the
// type registry, and both ways must lead to the one current service.
TEST_F(LocalizationServiceTest, TheServiceIsFoundByItsFormerNamesAndItsLanguagesCarryTheirCultures) {
  StartWith(Languages(Entry("English") +
                      R"(, {"name": "Turkish"}, {"name": "Klingon"}, {"name": "Hebrew", "cultureInfoName": "he-IL"})"));
  EXPECT_EQ(Core::GetService<Tessarin::Locale::ILocaleService>(), Core::GetService<Tessarin::Localization::ILocalizationService>());
  EXPECT_TRUE(Core::GetService<Tessarin::Locale::LocaleService>());
  const auto& registry = *Tessarin::Utility::ReflectionUtility::registry();
  EXPECT_EQ(registry.Find("Tessarin.Localization.Locale"), registry.Find("Tessarin.Localization.LocalizationService"));
  EXPECT_EQ(Localization()->GetLanguage("Hebrew")->CultureInfo().Name(), "he-IL");
  // Without a culture code a language takes the device's culture; before the device's locale
  // was read the table gives one by the language's name.
  EXPECT_EQ(Localization()->GetLanguage("Turkish")->CultureInfo().Name(), "tr-TR");
  // Must stay after the Turkish check: from here on the device's locale is known, and a language
  // without a culture code no longer gets its culture from the table.
  Tessarin::Metadata::SystemLocaleProvider::Initialize();
  EXPECT_EQ(Localization()->GetLanguage("Klingon")->CultureInfo().Name(), "en-US");
}

// A data service that keeps its values in memory, one property per container and key.
class MemoryDataService : public Tessarin::CoreService, public Tessarin::Data::IDataService {
 public:
  // Static, so a test can fill it before the core creates the service and read it afterwards. It
  // outlives every instance, which is why the test clears it first. Keys have the form
  // container/key, as in "device/localeLang".
  static inline std::map<std::string, std::shared_ptr<Tessarin::SmartProperty<std::string>>> stored;

  std::string DefaultLocalContainerKey() override { return "device"; }
  std::shared_ptr<Tessarin::SmartProperty<std::string>> GetStringProperty(const std::string& containerKey,
                                                                          const std::string& key,
                                                                          const std::string& defaultValue) override {
    // Indexing adds an empty pointer for a new key, which is then filled with the default. Later
    // calls get the same property whatever default they pass, so a value set through one holder is
    // seen by the others.
    auto& property = stored[containerKey + "/" + key];
    if (!property) property = std::make_shared<Tessarin::SmartProperty<std::string>>(defaultValue);
    return property;
  }

 protected:
  void InitializeService() override {}
  void DeinitializeService() override {}
};

// With a data service present, the stored language replaces the resolved one before the fallback
// checks run, and later switches are written back to the same property.
TEST_F(LocalizationServiceTest, WithADataServiceTheStoredChoiceWinsAndEachChangeIsStored) {
  auto registry = std::make_shared<Tessarin::TypeRegistry>();
  Tessarin::RegisterFrameworkTypes(*registry);
  registry->Register<MemoryDataService>("Tessarin.Data.DataService").Bases<Tessarin::CoreService, Tessarin::Data::IDataService>();
  const auto previous = Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
  // Drops the current core, so that the next start builds its services from the registry that
  // knows MemoryDataService.
  Core::Reset();
  MemoryDataService::stored.clear();
  // Put in place before the start, because the service reads the stored choice while it
  // initializes.
  MemoryDataService::stored["device/localeLang"] = std::make_shared<Tessarin::SmartProperty<std::string>>("Hebrew");

  StartWith(Languages(Entry("English") + "," + Entry("Hebrew")));
  EXPECT_EQ(ActiveName(), "Hebrew");
  EXPECT_TRUE(log.Contains("Language identifier after save: 'Hebrew'."));
  EXPECT_EQ(Localization()->dataContainerKey(), "device");
  Localization()->SetActiveLanguage("English");
  EXPECT_EQ(MemoryDataService::stored["device/localeLang"]->Value(), "English");

  // The core goes first, while the registry it was started with is still in use; then the former
  // registry returns, so that later tests don't start with the in-memory data service.
  Core::Reset();
  Tessarin::Utility::ReflectionUtility::UseRegistry(previous);
}

}  // namespace
