#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "crosspromo/service/cross_promo_config_node.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/screen/screen.h"

namespace Vexta {

enum class ScreenCorner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

// The hidden test panel for QA, on the engine's immediate-mode GUI. The facade creates it
// when remote configuration switches it on ("TESTER_GUI_ON"), in tester builds only. It stays
// hidden until a tester traces the unlock sequence of screen corners ("TL;TL;BL;BL;TL" unless
// set) in one continuous drag; the same gesture hides it again. Its buttons show and hide ads
// through the facade, log a test analytics event, fetch remote configuration, end the app in a
// test crash (after a confirmation), show a frames-per-second counter and open the mediation
// network's test tools. Tracking runs while hidden; drawing only while shown.
//
// Corner regions are tested in the order top-left, bottom-left, top-right, bottom-right, each a
// `CornerSize` share of the screen's width and height. On the phone only a moving first touch
// is tracked and a touch's start begins a new entry; elsewhere the held primary button is
// tracked and its press begins a new entry. An entry matches when its last tokens are the
// sequence. Main thread.
class TesterGUI : public engine::Behaviour {
 public:
  static constexpr const char* TypeName = "TesterGUI";
  static constexpr const char* TopLeft = "TL";
  static constexpr const char* TopRight = "TR";
  static constexpr const char* BottomLeft = "BL";
  static constexpr const char* BottomRight = "BR";
  static constexpr const char* EmptySequenceError = "Sequence is empty! You must enter a sequence!";
  static constexpr const char* InvalidSequenceError =
      "Sequence is invalid. Not possible to unlock screen with this sequence.";
  static constexpr const char* TestPlacement = "DefaultRewardedVideo";
  static constexpr const char* CrashMessage = "This is a test crash, ignore.";
  static constexpr const char* TestEventName = "testEvent";
  // The crash button asks first: these two take its place until one is pressed.
  static constexpr const char* ConfirmCrashLabel = "Really crash";
  static constexpr const char* CancelCrashLabel = "Keep running";

  // The one overlay; none until one is created.
  static inline engine::Ref<TesterGUI> Instance;

  bool EnableGUI = true;             // master switch of tracking and drawing
  std::string Sequence = "TL;TL;BL;BL;TL";
  float CornerSize = 0.2f;
  bool Hidden = true;

  // Shows the panel (and sets up the event logging once).
  void ShowTesterGUI();
  void HideTesterGUI();
  // Recompute the corner regions two frames from now, on the instance when there is one.
  static void RecalculateScreen();
  static void RecalculateScreenSize() { RecalculateScreen(); }
  // Quits the app at the end of the frame.
  void DelayedQuit();
  // Hands a Java exception to the main thread's uncaught-exception handler, so the app ends as
  // on an uncaught failure and the crash reports record it.
  static void CrashTest();

  // ---- state (read by tests) ---------------------------------------------------------------
  bool drawing() const { return drawing_; }
  const std::vector<std::string>& sequenceArray() const { return sequenceArray_; }
  const std::vector<std::string>& inputSequence() const { return inputSequence_; }
  ScreenCorner lastCorner() const { return lastCorner_; }
  // The inner corners of the four regions, in screen pixels (origin bottom-left).
  glm::vec2 vTopLeft() const { return vTopLeft_; }
  glm::vec2 vBottomRight() const { return vBottomRight_; }
  bool confirmingCrash() const { return confirmingCrash_; }
  // The region of a screen position (pixels, origin bottom-left).
  ScreenCorner CornerOf(glm::vec2 position) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void NormalizeSequence();
  void ComputeRegions();
  engine::Coroutine RecalculateScreenSequence();
  engine::Coroutine QuitAtEndOfFrame();
  void Track(glm::vec2 position);
  void ResetTracking();
  void Check();
  void Toggle();
  void SetUpEventLogging();
  // Draws the panel's buttons and runs the action of the one clicked.
  void DrawButtons();

  engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Portrait;
  glm::vec2 vTopLeft_{0}, vBottomLeft_{0}, vTopRight_{0}, vBottomRight_{0};
  ScreenCorner lastCorner_ = ScreenCorner::None;
  std::vector<std::string> sequenceArray_;
  std::vector<std::string> inputSequence_;
  bool initialized_ = false;       // set once, when the event logging is set up
  bool drawing_ = false;           // the GUI pass draws the panel; set while shown
  bool confirmingCrash_ = false;   // set by the crash button, cleared by either answer
  std::shared_ptr<Tessarin::CrossPromo::CrossPromoConfigNode> config_;
  std::vector<engine::Subscription> eventLogging_;
};

}  // namespace Vexta
