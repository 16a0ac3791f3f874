/*
 * Plays a simulated phone's consent platform through its Java entry points and checks what a
 * recording listener receives. A test scripts the user's choice and thinking time, shows a layer,
 * then moves the device's clock or waits for idle, because the answer arrives later and on another
 * thread. Where the user is scripted to ignore the layer, the test acts as the user through calls
 * such as Save or DenyAll. Decisions are kept in a file in the data folder, so they outlive a
 * device reset until that file is removed.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/android/device_test_fixture.h"

namespace android_testing {
namespace {

class ConsentPlatformTest : public DeviceTest {
 protected:
  // OnlyAnswer expects a single call per proxy, so tests that show a layer again create another
  // proxy instead of reusing this one.
  ConsentPlatformTest() { listener = Listener(kConsentListenerInterface); }

  void UseUser(ConsentUser user) {
    // The current script is read back and only its user replaced, so a field set earlier, such as
    // an added template id, is kept.
    ConsentPlatformScript script = device->consentPlatform().script();
    script.user = std::move(user);
    device->consentPlatform().SetScript(script);
  }
  static JavaObject Platform() { return JavaClass(kConsentPlatformClass).CallStatic<JavaObject>("getInstance"); }
  // The fixed arguments true and 2 are the ones the first test finds again in screen(), and force
  // shows the layer even when no template is undecided.
  void ShowFirst(const std::shared_ptr<RecordingProxy>& to, bool force = false) {
    Platform().Call("showFirstLayerIfNeeded", to, true, 2, force);
  }
  void ShowSecond(const std::shared_ptr<RecordingProxy>& to) { Platform().Call("showSecondLayer", to, false); }

  // The one answer `to` received, parsed.
  static nlohmann::json OnlyAnswer(const RecordingProxy& to) {
    // One copy is taken, so the count check and the read below look at the same list.
    const auto received = to.received();
    EXPECT_EQ(received.size(), 1u);
    // The count check above doesn't stop the function, so an empty list must return before
    // received[0]. The caller then gets a null JSON value, whose at() throws and fails the test.
    if (received.empty()) return {};
    EXPECT_EQ(received[0].method, "ResponseReceived");
    return nlohmann::json::parse(received[0].args.at(0).As<std::string>());
  }
  static std::map<std::string, bool> Statuses(const nlohmann::json& answer) {
    std::map<std::string, bool> statuses;
    // The map sorts by template id and would merge a repeated one, so it proves nothing about
    // order; the first test reads the order from the array itself.
    for (const auto& c : answer.at("consents")) statuses[c.at("templateId")] = c.at("status");
    return statuses;
  }
  static std::map<std::string, bool> AllTemplates(bool granted) {
    std::map<std::string, bool> all;
    for (const std::string& id : SystemConsentTemplates()) all[id] = granted;
    return all;
  }

  std::shared_ptr<RecordingProxy> listener;
};

TEST_F(ConsentPlatformTest, FreshPhoneShowsTheFirstLayerAndTheUserAcceptsAllAfterThinking) {
  ShowFirst(listener);
  // The layer is up as soon as the call returns, before any device time has passed.
  EXPECT_EQ(device->consentPlatform().screen(), (ConsentScreen{ConsentLayer::First, true, 2}));
  const JavaCall call = device->CallsOf(kConsentPlatformClass, "showFirstLayerIfNeeded").at(0);
  EXPECT_EQ(call.signature, "(Lcom/tessarin/privacy/usercentrics/engineproxy/EngineProxyListener;ZIZ)V");
  // Argument 0 is the listener proxy, so the comparison starts one past it.
  EXPECT_EQ(JavaArgs(call.arguments.begin() + 1, call.arguments.end()),
            (JavaArgs{JavaValue::Boolean(true), JavaValue::Int(2), JavaValue::Boolean(false)}));

  // The unscripted user thinks for 1500 ms: at 1499 ms nothing has arrived, and one more
  // millisecond brings the answer.
  device->AdvanceTime(1499ms);
  EXPECT_EQ(listener->count(), 0u);
  device->AdvanceTime(1ms);
  const nlohmann::json answer = OnlyAnswer(*listener);
  // The answer must come from the device's own thread, as it would on a phone, not from inside the
  // test's call.
  EXPECT_NE(listener->received()[0].thread, std::this_thread::get_id());
  EXPECT_EQ(answer.at("shouldCollectConsent"), true);
  std::vector<std::string> order;
  for (const auto& c : answer.at("consents")) order.push_back(c.at("templateId"));
  EXPECT_EQ(order, SystemConsentTemplates());
  EXPECT_EQ(Statuses(answer), AllTemplates(true));
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::None);
  EXPECT_EQ(device->consentPlatform().decisions(), AllTemplates(true));
}

TEST_F(ConsentPlatformTest, TheUsersChoiceDecidesEachTemplate) {
  struct Case {
    ConsentUser::Choice choice;
    std::map<std::string, bool> custom;
    std::map<std::string, bool> expected;
  };
  std::map<std::string, bool> mixed = AllTemplates(false);
  mixed["42vRvlulK96R-F"] = true;
  mixed["qj6Myljg6ayW_u"] = true;
  const std::vector<Case> cases = {
      {ConsentUser::Choice::AcceptAll, {}, AllTemplates(true)},
      {ConsentUser::Choice::DenyAll, {}, AllTemplates(false)},
      // Templates the user did not touch are denied on a first answer.
      {ConsentUser::Choice::Custom, {{"42vRvlulK96R-F", true}, {"qj6Myljg6ayW_u", true}, {"ocv9HNX_g", false}}, mixed},
  };
  for (const Case& c : cases) {
    // The file has to go before Reset. Otherwise the device would load the previous case's
    // decisions, and this would no longer be a first answer.
    std::filesystem::remove(device->memoryFile());
    device->Reset();
    UseUser({c.choice, c.custom, 0ms});
    auto to = Listener(kConsentListenerInterface);
    ShowFirst(to);
    device->WaitUntilIdle();
    EXPECT_EQ(Statuses(OnlyAnswer(*to)), c.expected) << static_cast<int>(c.choice);
  }
}

TEST_F(ConsentPlatformTest, FirstLayerShowsOnlyWhenATemplateIsUndecidedOrDisplayIsForced) {
  UseUser({ConsentUser::Choice::DenyAll, {}, 0ms});
  ShowFirst(listener);
  device->WaitUntilIdle();

  // A restart on the same data folder: decisions come back without a screen.
  device->Reset();
  auto afterRestart = Listener(kConsentListenerInterface);
  ShowFirst(afterRestart);
  // With each template already denied no layer shows, yet the listener still gets an answer built
  // from the stored decisions.
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::None);
  device->WaitUntilIdle();
  nlohmann::json answer = OnlyAnswer(*afterRestart);
  EXPECT_EQ(answer.at("shouldCollectConsent"), false);
  EXPECT_EQ(Statuses(answer), AllTemplates(false));

  // Forced display shows the layer although nothing needs asking.
  UseUser({ConsentUser::Choice::AcceptAll, {}, 10ms});
  auto forced = Listener(kConsentListenerInterface);
  ShowFirst(forced, true);
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::First);
  device->AdvanceTime(10ms);
  answer = OnlyAnswer(*forced);
  EXPECT_EQ(answer.at("shouldCollectConsent"), false);
  EXPECT_EQ(Statuses(answer), AllTemplates(true));

  // A template the platform did not know before must be asked about.
  ConsentPlatformScript script = device->consentPlatform().script();
  script.templateIds.push_back("newTemplate");
  // The custom choice is empty, so nothing is touched: newTemplate, which has no earlier decision,
  // ends up false, while ocv9HNX_g keeps the true it got from the forced AcceptAll.
  script.user = {ConsentUser::Choice::Custom, {}, 0ms};
  device->consentPlatform().SetScript(script);
  auto asked = Listener(kConsentListenerInterface);
  ShowFirst(asked);
  device->WaitUntilIdle();
  answer = OnlyAnswer(*asked);
  EXPECT_EQ(answer.at("shouldCollectConsent"), true);
  EXPECT_EQ(Statuses(answer).at("newTemplate"), false);
  EXPECT_EQ(Statuses(answer).at("ocv9HNX_g"), true);
}

TEST_F(ConsentPlatformTest, SecondLayerAlwaysShowsAndSavesWhatTheUserChanged) {
  UseUser({ConsentUser::Choice::AcceptAll, {}, 0ms});
  ShowFirst(listener);
  device->WaitUntilIdle();

  // A user who ignores the layer never answers by themselves, which leaves the test free to answer
  // through Save.
  UseUser({ConsentUser::Choice::Ignore, {}, 0ms});
  auto management = Listener(kConsentListenerInterface);
  ShowSecond(management);
  EXPECT_EQ(device->consentPlatform().screen(), (ConsentScreen{ConsentLayer::Second, false, 0}));
  EXPECT_EQ(device->CallsOf(kConsentPlatformClass, "showSecondLayer").at(0).signature,
            "(Lcom/tessarin/privacy/usercentrics/engineproxy/EngineProxyListener;Z)V");
  device->AdvanceTime(std::chrono::hours(1));
  EXPECT_EQ(management->count(), 0u);  // the user has not touched the screen

  // Only the changed template is passed. The others keep the true they got from the first layer,
  // so a save merges into earlier decisions instead of replacing them.
  EXPECT_TRUE(device->consentPlatform().Save({{"ocv9HNX_g", false}}));
  device->WaitUntilIdle();
  std::map<std::string, bool> expected = AllTemplates(true);
  expected["ocv9HNX_g"] = false;
  EXPECT_EQ(Statuses(OnlyAnswer(*management)), expected);
  EXPECT_FALSE(device->consentPlatform().Save({}));  // nothing shows any more
}

// Settings on the first layer open the second one in its place; its save answers the first
// layer's listener.
TEST_F(ConsentPlatformTest, TheFirstLayersSettingsOpenTheSecondLayer) {
  UseUser({ConsentUser::Choice::Ignore, {}, {}});
  EXPECT_FALSE(device->consentPlatform().OpenSecondLayer()) << "no layer shows";
  ShowFirst(listener);
  ASSERT_TRUE(device->consentPlatform().OpenSecondLayer());
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::Second);
  // The second layer is already up, so there is no first layer left to open it from.
  EXPECT_FALSE(device->consentPlatform().OpenSecondLayer());
  std::map<std::string, bool> decisions = AllTemplates(false);
  decisions[SystemConsentTemplates()[0]] = true;
  ASSERT_TRUE(device->consentPlatform().Save(decisions));
  // Save doesn't deliver the answer by itself; the device's clock has to move before the listener
  // hears of it.
  device->AdvanceTime(1ms);
  EXPECT_EQ(Statuses(OnlyAnswer(*listener)), decisions);
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::None);
}

TEST_F(ConsentPlatformTest, ShowsWhileALayerIsUpJoinItAndAllGetTheOneAnswer) {
  UseUser({ConsentUser::Choice::Ignore, {}, 0ms});
  // Answering for the user is refused while no layer shows.
  EXPECT_FALSE(device->consentPlatform().AcceptAll());
  auto second = Listener(kConsentListenerInterface);
  ShowFirst(listener);
  // This request doesn't replace the first layer. Its listener joins the one already waiting, and
  // the single DenyAll below answers both.
  ShowSecond(second);
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::First);
  EXPECT_TRUE(device->consentPlatform().DenyAll());
  device->WaitUntilIdle();
  EXPECT_EQ(Statuses(OnlyAnswer(*listener)), AllTemplates(false));
  EXPECT_EQ(Statuses(OnlyAnswer(*second)), AllTemplates(false));
}

TEST_F(ConsentPlatformTest, ScriptedAnswerTextIsSentVerbatimAndANullListenerIsRefused) {
  ConsentPlatformScript script;
  script.user.thinkTime = 0ms;
  script.answerText.emplace("{not json");
  device->consentPlatform().SetScript(script);
  ShowFirst(listener);
  device->WaitUntilIdle();
  // This stops the test on a wrong count, because the next line indexes the list.
  ASSERT_EQ(listener->count(), 1u);
  EXPECT_EQ(listener->received()[0].args, JavaArgs{JavaValue::String("{not json")});

  try {
    // Reaching the next line means the null listener was accepted; the expected exception is
    // thrown straight out of the call.
    Platform().Call("showFirstLayerIfNeeded", JavaObject(), true, 0, false);
    ADD_FAILURE();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.javaClassName(), kNullPointerException);
  }
}

TEST_F(ConsentPlatformTest, DecisionsAreWrittenAtomicallyAndAnUnreadableFileStartsAfresh) {
  UseUser({ConsentUser::Choice::AcceptAll, {}, 0ms});
  ShowFirst(listener);
  device->WaitUntilIdle();
  const std::filesystem::path file = device->memoryFile();
  EXPECT_EQ(file.parent_path(), dataDir.path());
  {
    // The inner block closes this stream before the same file is overwritten further down.
    std::ifstream in(file);
    const nlohmann::json stored = nlohmann::json::parse(in);
    EXPECT_EQ((stored.at("consents").get<std::map<std::string, bool>>()), AllTemplates(true));
  }
  // A temporary file left behind by the write would show up here with another extension.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) {
    EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
  }

  // The stream is a temporary that closes at the end of the statement, so the broken text is on
  // disk before Reset reads it.
  std::ofstream(file) << "{\"consents\": [broken";
  device->Reset();
  EXPECT_EQ(log.Count(engine::LogType::Error, "not readable"), 1);
  EXPECT_TRUE(device->consentPlatform().decisions().empty());
  ShowFirst(Listener(kConsentListenerInterface));
  // Losing the file means losing the decisions, so the user is asked again.
  EXPECT_EQ(device->consentPlatform().screen().layer, ConsentLayer::First);
}

}  // namespace
}  // namespace android_testing
