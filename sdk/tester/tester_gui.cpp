/*
 * Watches the pointer for a drag through screen corners and toggles a panel of immediate-mode
 * buttons when the drag's latest corners equal the configured sequence. `Start` turns the sequence
 * text into tokens and computes the corner regions; from then on `Update` feeds positions through
 * `Track` to `Check`, which calls `Toggle`. `OnGUI` draws only while `Hidden` is false and
 * `drawing_` is true, and showing and hiding set the two together. After a change of orientation a
 * coroutine recomputes the regions, so the old ones apply until it has run.
 */
#include "sdk/tester/tester_gui.h"

#include <algorithm>
#include <string_view>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/lifetime.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "framework/core/config.h"
#include "framework/core/core.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/firebase/i_firebase_service.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/vendors/ironsource/iron_source_sdk.h"
#include "sdk/facade/vexta.h"

namespace Vexta {

namespace {

using engine::Rect;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  return text;
}

// The search resumes after the inserted text, so inserted text is not replaced again. `from` must
// not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

const char* TokenOf(ScreenCorner corner) {
  switch (corner) {
    case ScreenCorner::TopLeft: return TesterGUI::TopLeft;
    case ScreenCorner::BottomLeft: return TesterGUI::BottomLeft;
    case ScreenCorner::TopRight: return TesterGUI::TopRight;
    case ScreenCorner::BottomRight: return TesterGUI::BottomRight;
    case ScreenCorner::None: break;
  }
  return nullptr;
}

// A button of the panel: 0.2 of the width by 0.1 of the height at the given fractions.
Rect Cell(float x, float y, float width = 0.2f) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return Rect(x * w, y * h, width * w, 0.1f * h);
}

}  // namespace

// ---- life cycle -------------------------------------------------------------------------------

void TesterGUI::Awake() {
  // A second overlay removes its own game object and returns before it can replace `Instance`, so
  // the first one stays the target of `RecalculateScreen`.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  orientation_ = engine::Screen::orientation();
  engine::DontDestroyOnLoad(gameObject());
}

void TesterGUI::Start() {
  NormalizeSequence();
  ComputeRegions();
  drawing_ = !Hidden;
  if (const auto config = Core::Config()) {
    config_ = config->GetDeserializedPropertyTree<Tessarin::CrossPromo::CrossPromoConfigNode>(
        Tessarin::CrossPromo::CrossPromoConfigNode::ConfigNodeKey);
  }
}

// Accepts lower case, the U/D spellings and a missing final semicolon: "ul;dr" becomes "UL;DR;",
// then "TL;BR;", and ends as the tokens TL and BR.
void TesterGUI::NormalizeSequence() {
  std::string sequence = Sequence;
  if (sequence.empty() || sequence.back() != ';') sequence += ';';
  sequence = Upper(sequence);
  ReplaceAll(sequence, "UL", TopLeft);
  ReplaceAll(sequence, "DL", BottomLeft);
  ReplaceAll(sequence, "DR", BottomRight);
  ReplaceAll(sequence, "UR", TopRight);
  // Cleared before the checks, so a rejected sequence leaves the array empty and `Check` cannot
  // match.
  sequenceArray_.clear();
  // The first run of tokens, as "(TL;|TR;|BL;|BR;)+" finds it; it must be the whole sequence.
  const auto isToken = [&sequence](std::size_t at) {
    const std::string_view text = std::string_view(sequence).substr(at, 3);
    return text == "TL;" || text == "TR;" || text == "BL;" || text == "BR;";
  };
  std::size_t first = 0;
  while (first + 3 <= sequence.size() && !isToken(first)) ++first;
  // No token anywhere: an empty sequence has become ";" by now, and a text such as "XX;" ends up
  // here too.
  if (first + 3 > sequence.size()) {
    engine::Debug::LogError(EmptySequenceError);
    return;
  }
  std::size_t end = first;
  while (end + 3 <= sequence.size() && isToken(end)) end += 3;
  // Tokens exist but do not span the text: in "TL;XX;BL;" the run covers 0 to 3 while the size is
  // 9.
  if (first != 0 || end != sequence.size()) {
    engine::Debug::LogError(InvalidSequenceError);
    return;
  }
  // Without its last semicolon the text splits into tokens alone, with no empty piece at the end.
  sequence.pop_back();
  for (std::size_t start = 0;;) {
    const std::size_t end = sequence.find(';', start);
    sequenceArray_.push_back(sequence.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// With `CornerSize` 0.2 on a 540 by 960 screen the inner corners are (108, 768), (108, 192), (432,
// 768) and (432, 192), in the order below.
void TesterGUI::ComputeRegions() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float c = CornerSize;
  vTopLeft_ = {c * w, (1 - c) * h};
  vBottomLeft_ = {c * w, c * h};
  vTopRight_ = {(1 - c) * w, (1 - c) * h};
  vBottomRight_ = {(1 - c) * w, c * h};
}

// Edges belong to the regions. The order of the tests matters only where regions meet or overlap,
// which needs a `CornerSize` of at least 0.5.
ScreenCorner TesterGUI::CornerOf(glm::vec2 p) const {
  if (p.x <= vTopLeft_.x && p.y >= vTopLeft_.y) return ScreenCorner::TopLeft;
  if (p.x <= vBottomLeft_.x && p.y <= vBottomLeft_.y) return ScreenCorner::BottomLeft;
  if (p.x >= vTopRight_.x && p.y >= vTopRight_.y) return ScreenCorner::TopRight;
  if (p.x >= vBottomRight_.x && p.y <= vBottomRight_.y) return ScreenCorner::BottomRight;
  return ScreenCorner::None;
}

void TesterGUI::RecalculateScreen() {
  if (TesterGUI* overlay = Instance.get()) overlay->StartCoroutine(overlay->RecalculateScreenSequence());
}

// Reads the screen only at the end of the next frame; the orientation is read again because it may
// have changed during the wait.
engine::Coroutine TesterGUI::RecalculateScreenSequence() {
  co_await engine::WaitForEndOfFrame();
  co_await engine::NextFrame();
  co_await engine::WaitForEndOfFrame();
  orientation_ = engine::Screen::orientation();
  ComputeRegions();
}

// ---- the unlock gesture -----------------------------------------------------------------------

void TesterGUI::Update() {
  if (!EnableGUI) return;
  if (engine::Screen::orientation() != orientation_) {
    // Stored at once, so that the following frames do not start another coroutine for the same
    // change.
    orientation_ = engine::Screen::orientation();
    StartCoroutine(RecalculateScreenSequence());
  }
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    const std::optional<engine::Touch> touch = engine::Input::firstTouch();
    if (!touch) return;
    if (touch->phase == engine::TouchPhase::Began) {
      ResetTracking();
    } else if (touch->phase == engine::TouchPhase::Moved) {
      Track(touch->position);
    }
    // On Android the pointer branch below is not reached. A finger that rests or lifts changes
    // nothing, so the entry lasts until the next touch begins.
    return;
  }
  if (engine::Input::pointerDownThisFrame()) {
    ResetTracking();
  } else if (engine::Input::pointerHeld()) {
    Track(engine::Input::pointerPosition());
  }
}

void TesterGUI::Track(glm::vec2 position) {
  const ScreenCorner corner = CornerOf(position);
  // Staying in one region adds a single token. Passing through the middle sets `lastCorner_` to
  // `None`, so coming back to the same corner adds it again; the doubled TL of the default
  // sequence is entered that way.
  if (corner == lastCorner_) return;
  if (const char* token = TokenOf(corner)) inputSequence_.push_back(token);
  lastCorner_ = corner;
  Check();
}

void TesterGUI::ResetTracking() {
  inputSequence_.clear();
  lastCorner_ = ScreenCorner::None;
}

void TesterGUI::Check() {
  // The array is empty when the sequence was rejected. The size test also keeps the subtraction
  // below from reaching before the start of the entry.
  if (sequenceArray_.empty() || inputSequence_.size() < sequenceArray_.size()) return;
  // Only the last tokens count.
  if (!std::equal(sequenceArray_.begin(), sequenceArray_.end(), inputSequence_.end() - sequenceArray_.size())) return;
  // Tracking restarts before the toggle, so the tokens just matched cannot count towards another
  // match later in the same drag.
  ResetTracking();
  Toggle();
}

void TesterGUI::Toggle() {
  if (Hidden) {
    ShowTesterGUI();
  } else {
    HideTesterGUI();
  }
}

void TesterGUI::ShowTesterGUI() {
  Hidden = false;
  drawing_ = true;
  SetUpEventLogging();
}

void TesterGUI::HideTesterGUI() {
  Hidden = true;
  drawing_ = false;
  // An unanswered crash question is dropped, so reopening the panel shows the plain crash button
  // again.
  confirmingCrash_ = false;
}

void TesterGUI::SetUpEventLogging() {
  // The subscriptions outlast hiding: events are still logged after the panel closes, and showing
  // it again adds no second set.
  if (initialized_) return;
  initialized_ = true;
  const auto log = [this](engine::Event<>& event, std::string line) {
    // `line` is copied into the handler, because the parameter is gone by the time the event
    // fires.
    eventLogging_.push_back(event.Subscribe([line] { engine::Debug::Log(line); }));
  };
  log(VEXTA::VideoSuccessEvent(), "TestVEXTA :: VideoSuccessEvent");
  log(VEXTA::VideoFailEvent(), "TestVEXTA :: VideoFailEvent");
  log(VEXTA::VideoCancelEvent(), "TestVEXTA :: VideoCancelEvent");
  log(VEXTA::VideoDisplayEvent(), "TestVEXTA :: VideoDisplayEvent");
  log(VEXTA::VideoClickEvent(), "TestVEXTA :: VideoClickEvent");
  log(VEXTA::InterstitialCloseEvent(), "TestVEXTA :: InterstitialCloseEvent");
  log(VEXTA::InterstitialDisplayEvent(), "TestVEXTA :: InterstitialDisplayEvent");
  log(VEXTA::InterstitialClickEvent(), "TestVEXTA :: InterstitialClickEvent");
  log(VEXTA::InterstitialFailEvent(), "TestVEXTA :: InterstitialFailEvent");
  log(VEXTA::BannerDisplayEvent(), "TestVEXTA :: BannerDisplayEvent");
  log(VEXTA::LoginInGCSuccessfullEvent(), "TestVEXTA :: LoginInGCSuccessfullEvent event");
  log(VEXTA::LoginInGCFailEvent(), "TestVEXTA :: LoginInGCFailEvent event");
}

// ---- the panel --------------------------------------------------------------------------------

void TesterGUI::OnGUI() {
  if (!EnableGUI || Hidden || !drawing_) return;
  engine::GUI::SetDepth(0);
  DrawButtons();
}

void TesterGUI::DrawButtons() {
  using engine::GUI;
  if (GUI::Button(Cell(0, 0), "Show Video")) VEXTA::ShowRewarded(TestPlacement);
  if (GUI::Button(Cell(0.2f, 0), "Show Interstitial")) VEXTA::ShowInterstitial(TestPlacement);
  if (GUI::Button(Cell(0.4f, 0), "Show Banner")) VEXTA::ShowBanner();
  if (GUI::Button(Cell(0.6f, 0), "Hide Banner")) VEXTA::HideBanner();
  if (GUI::Button(Cell(0.8f, 0), "Exit Tester Mode")) HideTesterGUI();
  if (GUI::Button(Cell(0, 0.1f), "Firebase Log Event")) {
    if (const auto firebase = Core::GetService<Tessarin::Firebase::IFirebaseService>()) {
      firebase->LogEvent(TestEventName, {{"keyA", std::any(1.0f)}, {"keyB", std::any(std::string("val2"))},
                                         {"keyC", std::any(15)}});
    }
  }
  if (GUI::Button(Cell(0.2f, 0.1f), "Firebase Fetch RemoteConfig")) {
    if (const auto remote = Core::GetService<Tessarin::Firebase::IFirebaseRemoteConfigService>()) remote->FetchRemoteConfig();
  }
  // While the question is open the first crash button is not drawn; a click on that button brings
  // up the two answers from the next GUI pass.
  if (confirmingCrash_) {
    if (GUI::Button(Cell(0.6f, 0.1f), CancelCrashLabel)) confirmingCrash_ = false;
    if (GUI::Button(Cell(0.8f, 0.1f), ConfirmCrashLabel)) {
      confirmingCrash_ = false;
      CrashTest();
    }
  } else if (GUI::Button(Cell(0.8f, 0.1f), "CRASH TEST")) {
    confirmingCrash_ = true;
  }
  if (GUI::Button(Cell(0, 0.2f), "IronSource integration test")) {
    platform::vendors::IronSourceSdk::Current().validateIntegration();
  }
  if (GUI::Button(Cell(0, 0.3f), "IronSource Testu Suite")) platform::vendors::IronSourceSdk::Current().launchTestSuite();
  if (GUI::Button(Cell(0.8f, 0.3f), "Show FPS")) VEXTA::ShowFPSCounter(0.8f, 0.75f);
  if (GUI::Button(Cell(0.8f, 0.4f), "Hide FPS")) VEXTA::HideFPSCounter();
  // Serves as a label: the click result is ignored, and the text is empty when `Start` found no
  // configuration.
  GUI::Button(Cell(0, 0.5f, 1.0f), config_ ? config_->waterfallsSource : "");
}

void TesterGUI::CrashTest() {
  using platform::android::JavaClass;
  using platform::android::JavaObject;
  // The exception is built and handed over, not thrown. The thread comes from the main looper, so
  // the handler asked is the main thread's, not the caller's.
  JavaObject exception = JavaObject::Create("java.lang.Exception", std::string(CrashMessage));
  JavaObject looper = JavaClass("android.os.Looper").CallStatic<JavaObject>("getMainLooper");
  JavaObject thread = looper.Call<JavaObject>("getThread");
  JavaObject handler = thread.Call<JavaObject>("getUncaughtExceptionHandler");
  handler.Call("uncaughtException", thread, exception);
}

void TesterGUI::DelayedQuit() { StartCoroutine(QuitAtEndOfFrame()); }

engine::Coroutine TesterGUI::QuitAtEndOfFrame() {
  // Waiting lets the rest of the current frame run before the app quits.
  co_await engine::WaitForEndOfFrame();
  engine::Application::Quit();
}

void TesterGUI::OnDisable() {
  if (!Hidden) HideTesterGUI();
}

void TesterGUI::OnDestroy() { eventLogging_.clear(); }

}  // namespace Vexta
