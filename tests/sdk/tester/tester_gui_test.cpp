#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/screen/screen.h"
#include "engine/ui/gui.h"
#include "platform/android/bridge/java_runtime.h"
#include "platform/vendors/ironsource/simulated_iron_source_sdk.h"
#include "sdk/facade/fps_counter.h"
#include "sdk/tester/tester_gui.h"
#include "tests/sdk/pacing/pacing_fixture.h"

namespace {

using namespace pacing_testing;
using Vexta::TesterGUI;
using Vexta::VEXTA;

// The SDK with the tester overlay switched on remotely and a finger the test moves.
class TesterGUITest : public PacingTest {
 protected:
  TesterGUITest() { engine::Input::SetSource(finger); }

  // Starts the SDK and its overlay, whose sequence is set as it is made (before its first frame).
  void StartOverlay(std::string sequence = "TL;TL;BL;BL;TL") {
    VEXTA::testerOverlayType = {TesterGUI::TypeName, [sequence](engine::GameObject& object) {
                                  TesterGUI* overlay = object.AddComponent<TesterGUI>();
                                  overlay->Sequence = sequence;
                                  return Vexta::SdkPart<engine::Component>(overlay);
                                },
                                {}};
    Start({{"TESTER_GUI_ON", "TRUE"}});
    ASSERT_TRUE(driver.RunUntil([] { return TesterGUI::Instance != nullptr; }, 5));
    Step(2);
  }

  TesterGUI& overlay() { return *TesterGUI::Instance; }

  // A point of the region named TL, TR, BL or BR, or M for the middle of the screen.
  static glm::vec2 At(const std::string& where) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (where == "M") return {w / 2, h / 2};
    return {where[1] == 'L' ? w * 0.1f : w * 0.9f, where[0] == 'T' ? h * 0.9f : h * 0.1f};
  }

  // One drag from the middle through `path`; with `lift`, the finger lifts and presses again
  // before that point of the path.
  void Drag(const std::vector<std::string>& path, std::size_t lift = SIZE_MAX) {
    finger->Press(At("M")).Hold();
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (i == lift) finger->Release().Press(At(path[i])).Hold();
      finger->MoveTo(At(path[i]));
    }
    finger->Release();
    Step(static_cast<int>(path.size()) + 6);
  }

  // Taps the panel's button with `label`; false when the last GUI pass drew none.
  bool Tap(const std::string& label) {
    for (const engine::GuiControl& control : engine::GUI::system().controls()) {
      if (control.text != label) continue;
      const glm::vec2 centre = control.position.center();
      finger->Tap({centre.x, static_cast<float>(engine::Screen::height()) - centre.y});
      Step(3);
      return true;
    }
    return false;
  }

  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const engine::GuiControl& control : engine::GUI::system().controls()) labels.push_back(control.text);
    return labels;
  }

  std::shared_ptr<engine::ScriptedPointer> finger = std::make_shared<engine::ScriptedPointer>();
};

// The unlock gesture: the configured corners in one drag, only its last tokens counting.
TEST_F(TesterGUITest, TheCornerSequenceOfOneDragOpensThePanel) {
  struct Row {
    const char* name;
    const char* sequence;
    std::vector<std::string> path;
    std::size_t lift;
    bool opens;
  };
  const Row rows[] = {
      {"the default sequence", "TL;TL;BL;BL;TL", {"TL", "M", "TL", "BL", "M", "BL", "TL"}, SIZE_MAX, true},
      {"a repeat without leaving the corner", "TL;TL;BL;BL;TL", {"TL", "BL", "BL", "TL"}, SIZE_MAX, false},
      {"extra corners first", "TL;BR", {"BL", "TR", "TL", "BR"}, SIZE_MAX, true},
      {"a new touch in between", "TL;BR;TR", {"TL", "BR", "TR"}, 2, false},
      {"aliases in lower case", "ul;dr", {"TL", "BR"}, SIZE_MAX, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartOverlay(row.sequence);
    ASSERT_TRUE(overlay().Hidden);
    Drag(row.path, row.lift);
    EXPECT_EQ(!overlay().Hidden, row.opens);
    EXPECT_EQ(!Labels().empty(), row.opens);
    NewRun();
  }
}

TEST_F(TesterGUITest, TheSameGestureClosesThePanelAgain) {
  StartOverlay("TL;BR");
  Drag({"TL", "BR"});
  ASSERT_FALSE(overlay().Hidden);
  Drag({"TL", "BR"});
  EXPECT_TRUE(overlay().Hidden);
  EXPECT_TRUE(Labels().empty());
}

// A sequence that cannot be entered is reported and the panel stays closed for good.
TEST_F(TesterGUITest, ASequenceThatCannotBeEnteredIsReported) {
  struct Row {
    const char* sequence;
    const char* error;
  };
  const Row rows[] = {{"TL;XX;BR", TesterGUI::InvalidSequenceError}, {"", TesterGUI::EmptySequenceError},
                      {"up;down", TesterGUI::EmptySequenceError}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sequence);
    log.Clear();
    StartOverlay(row.sequence);
    EXPECT_EQ(log.Count(engine::LogType::Error, row.error), 1);
    EXPECT_TRUE(overlay().sequenceArray().empty());
    Drag({"TL", "BR", "TL", "BR"});
    EXPECT_TRUE(overlay().Hidden);
    NewRun();
  }
}

TEST_F(TesterGUITest, WithTheMasterSwitchOffNothingIsTrackedOrDrawn) {
  StartOverlay("TL;BR");
  overlay().EnableGUI = false;
  Drag({"TL", "BR"});
  EXPECT_TRUE(overlay().inputSequence().empty());
  overlay().ShowTesterGUI();
  Step();
  EXPECT_TRUE(Labels().empty());
}

// Turning the phone recomputes the corner regions two frames later.
TEST_F(TesterGUITest, TurningTheScreenRecomputesTheRegionsTwoFramesLater) {
  StartOverlay();
  engine::Screen::SetResolution(1920, 1080);
  Step();
  EXPECT_EQ(overlay().vBottomRight(), glm::vec2(0.8f * 1080, 0.2f * 1920));
  Step(2);
  EXPECT_EQ(overlay().vBottomRight(), glm::vec2(0.8f * 1920, 0.2f * 1080));
  EXPECT_EQ(overlay().CornerOf({1800, 100}), Vexta::ScreenCorner::BottomRight);
}

// Every button acts on the SDK as its label says.
TEST_F(TesterGUITest, ItsButtonsActOnTheSdk) {
  StartOverlay("TL;BR");
  Drag({"TL", "BR"});
  ScriptedAdsProvider& ads = *provider();

  ASSERT_TRUE(Tap("Show Video"));
  EXPECT_EQ(ads.placements, std::vector<std::string>{"DefaultRewardedVideo"});
  ads.videoSuccess.Invoke();
  EXPECT_TRUE(log.Contains("TestVEXTA :: VideoSuccessEvent"));
  ASSERT_TRUE(Tap("Show Interstitial"));
  EXPECT_EQ(ads.interstitialShows, 1);
  EXPECT_EQ(ads.placements.back(), "DefaultRewardedVideo");
  ads.endOfAd.Invoke();

  ASSERT_TRUE(Tap("Show Banner"));
  EXPECT_TRUE(Vexta::BannerMechanism::BannerOnScreen());
  ASSERT_TRUE(Tap("Hide Banner"));
  EXPECT_FALSE(Vexta::BannerMechanism::BannerOnScreen());

  ASSERT_TRUE(Tap("Firebase Log Event"));
  ASSERT_FALSE(device->analytics().events().empty());
  const platform::android::AnalyticsEvent event = device->analytics().events().back();
  EXPECT_EQ(event.name, "testEvent");
  ASSERT_TRUE(event.parameters);
  EXPECT_EQ(event.parameters->at("keyB").stringValue(), "val2");

  const auto fetches = [] {
    int count = 0;
    for (const auto& call : platform::android::JavaRuntime::Get().calls()) count += call.member == "fetch" ? 1 : 0;
    return count;
  };
  const int before = fetches();
  ASSERT_TRUE(Tap("Firebase Fetch RemoteConfig"));
  EXPECT_EQ(fetches(), before + 1);

  auto network = std::make_shared<platform::vendors::SimulatedIronSourceSdk>();
  platform::vendors::IronSourceSdk::Install(network);
  ASSERT_TRUE(Tap("IronSource integration test"));
  ASSERT_TRUE(Tap("IronSource Testu Suite"));
  EXPECT_EQ(network->ActionNames(), (std::vector<std::string>{"validateIntegration", "launchTestSuite"}));

  ASSERT_TRUE(Tap("Show FPS"));
  EXPECT_NE(VEXTA::Instance()->fpsCounter(), nullptr);
  ASSERT_TRUE(Tap("Hide FPS"));
  EXPECT_EQ(VEXTA::Instance()->fpsCounter(), nullptr);

  ASSERT_TRUE(Tap("Exit Tester Mode"));
  EXPECT_TRUE(overlay().Hidden);
  EXPECT_TRUE(Labels().empty());
}

// The crash button asks first; confirmed, the app ends as on an uncaught failure and the
// crash reports hold it.
TEST_F(TesterGUITest, TheCrashButtonAsksBeforeItEndsTheApp) {
  StartOverlay("TL;BR");
  Drag({"TL", "BR"});
  ASSERT_TRUE(Tap("CRASH TEST"));
  EXPECT_TRUE(overlay().confirmingCrash());
  ASSERT_TRUE(Tap(TesterGUI::CancelCrashLabel));
  EXPECT_FALSE(overlay().confirmingCrash());
  EXPECT_TRUE(device->crashReports().fatalCrashes().empty());
  EXPECT_FALSE(engine::Application::quitRequested());

  ASSERT_TRUE(Tap("CRASH TEST"));
  ASSERT_TRUE(Tap(TesterGUI::ConfirmCrashLabel));
  const auto crashes = device->crashReports().fatalCrashes();
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_EQ(crashes[0].threadName, "main");
  EXPECT_EQ(crashes[0].exception.className, "java.lang.Exception");
  EXPECT_EQ(crashes[0].exception.message, TesterGUI::CrashMessage);
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
