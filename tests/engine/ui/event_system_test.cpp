/*
 * Sends scripted pointer input through the UI event system and checks which object is hit, which
 * receiver is told and in what order. The pointer script is queued first and then played frame by
 * frame with Step, or in one go by Tap and Drag. Recorder components append what they receive to
 * one shared list, which the tests compare as a whole, so a missing, extra or misplaced event
 * fails. The later tests query the pointer directly and follow a button through its states.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::EventSystem;
using engine::GameObject;
using engine::Image;

namespace {

// A static list, so recorders on different objects write into one sequence. It outlives each test,
// which is why the fixture's constructor clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Writes every pointer event it receives, and its OnDisable, as "<object>.<event>".
struct PointerRecorder : engine::Behaviour,
                         engine::PointerPressReceiver,
                         engine::PointerReleaseReceiver,
                         engine::PointerClickReceiver {
  // The event is noted before the throw, so a failing press still shows up in Calls().
  bool throwOnPress = false;
  void OnPointerPressed(const engine::PointerInfo& p) override {
    Note("press", p);
    if (throwOnPress) throw std::runtime_error("press handler failed");
  }
  void OnPointerReleased(const engine::PointerInfo& p) override { Note("release", p); }
  void OnPointerClicked(const engine::PointerInfo& p) override { Note("click", p); }
  void OnDisable() override { Calls().push_back(name() + ".disable"); }
  // The part before the dot is the object that received the event, the part after "@" the element
  // that was hit. They differ when an event is passed up, as in "top.press@label".
  void Note(const char* what, const engine::PointerInfo& p) {
    Calls().push_back(name() + "." + what + "@" + p.target->name());
  }
};

class PointerRoutingTest : public ui_testing::UiTest {
 protected:
  PointerRoutingTest() {
    Calls().clear();
    // Both images are centred on the screen point (540, 960), and `top` is made second, so it is
    // the later sibling and covers the middle of `bottom`.
    bottom = MakeImage(root(), "bottom", {0, 0}, {300, 300});  // screen 390..690 x 810..1110
    top = MakeImage(root(), "top", {0, 0}, {100, 100});        // screen 490..590 x 910..1010
  }
  GameObject* HitAt(glm::vec2 screen) { return EventSystem::Current().Raycast(screen); }

  const glm::vec2 centre{540, 960};
  const glm::vec2 nowhere{50, 50};
  Image* bottom;
  Image* top;
};

struct PickCase {
  const char* name;
  std::function<void(PointerRoutingTest&, Image& bottom, Image& top)> setup;
  const char* expected;  // name of the object hit at the centre, or "" for none
};

// Makes GoogleTest print the row's name in messages. It is found through the argument's type, so
// it must stay in the namespace of PickCase.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class TopMostTargetTest : public PointerRoutingTest, public testing::WithParamInterface<PickCase> {};

TEST_P(TopMostTargetTest, PicksTheTopMostActiveRaycastTarget) {
  GetParam().setup(*this, *bottom, *top);
  // The setup changes the hierarchy without running a frame, so the canvases are brought up to
  // date before the hit test.
  engine::Canvas::ForceUpdateCanvases();
  GameObject* hit = HitAt(centre);
  EXPECT_EQ(hit ? hit->name() : "", GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopMostTargetTest,
    testing::Values(
        PickCase{"LaterSiblingOnTop", [](auto&, Image&, Image&) {}, "top"},
        PickCase{"EarlierSiblingUnderneath", [](auto&, Image&, Image& t) { t.transform()->SetAsFirstSibling(); },
                 "bottom"},
        PickCase{"ChildOverParent",
                 [](auto&, Image& b, Image& t) {
                   // Being first sibling matters only among the children of one parent: a child
                   // still lies above the parent itself.
                   t.transform()->SetParent(b.transform());
                   t.transform()->SetAsFirstSibling();
                 },
                 "top"},
        PickCase{"InactiveSkipped", [](auto&, Image&, Image& t) { t.gameObject()->SetActive(false); }, "bottom"},
        PickCase{"DisabledGraphicSkipped", [](auto&, Image&, Image& t) { t.SetEnabled(false); }, "bottom"},
        PickCase{"NotARaycastTargetSkipped", [](auto&, Image&, Image& t) { t.SetRaycastTarget(false); }, "bottom"},
        PickCase{"GroupThatLetsThroughSkipped",
                 [](auto& test, Image&, Image& t) {
                   // The group is on a parent: everything below it lets the pointer through.
                   auto* holder = test.MakeRect(test.root(), "holder", {0, 0}, {1, 1});
                   // `test` is a deduced type here, so `template` is needed; without it the
                   // compiler would read the `<` after AddComponent as less-than.
                   holder->gameObject()->template AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
                   t.transform()->SetParent(holder);
                 },
                 "bottom"},
        PickCase{"InvisibleGroupStillBlocks",
                 [](auto&, Image&, Image& t) { t.gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0); },
                 "top"},
        PickCase{"OutsideItsMaskSkipped",
                 [](auto& test, Image&, Image& t) {
                   // The mask covers about 935..945 x 1355..1365 on screen, far from the centre,
                   // so nothing clipped by it can be hit there.
                   auto* clip = test.MakeRect(test.root(), "clip", {400, 400}, {10, 10});
                   clip->gameObject()->template AddComponent<engine::RectMask>();
                   t.transform()->SetParent(clip);
                 },
                 "bottom"},
        PickCase{"InsideItsMaskKept",
                 [](auto& test, Image&, Image& t) {
                   // This mask covers 530..550 x 950..970, which contains the centre.
                   auto* clip = test.MakeRect(test.root(), "clip", {0, 0}, {20, 20});
                   clip->gameObject()->template AddComponent<engine::RectMask>();
                   t.transform()->SetParent(clip);
                 },
                 "top"},
        PickCase{"HigherCanvasSortOrderOnTop",
                 [](auto& test, Image&, Image&) {
                   engine::Canvas* above = test.MakeCanvas("above");
                   above->SetSortingOrder(1);
                   test.MakeImage(above->transform(), "other", {0, 0}, {10, 10});
                 },
                 "other"},
        PickCase{"LowerCanvasSortOrderBelow",
                 [](auto& test, Image&, Image&) {
                   // This canvas is made after the fixture's own, yet its order of -1 puts its
                   // image underneath.
                   engine::Canvas* below = test.MakeCanvas("below");
                   below->SetSortingOrder(-1);
                   test.MakeImage(below->transform(), "other", {0, 0}, {10, 10});
                 },
                 "top"},
        PickCase{"NothingWhereNothingIs",
                 [](auto&, Image& b, Image& t) {
                   b.gameObject()->SetActive(false);
                   t.gameObject()->SetActive(false);
                 },
                 ""}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(PointerRoutingTest, TapGoesToTheHitElementOrItsNearestReceiverAbove) {
  top->gameObject()->AddComponent<PointerRecorder>();
  Tap(centre);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@top", "top.release@top", "top.click@top"}));

  // An element without receivers passes the events up to its parent's.
  Calls().clear();
  // The label covers the centre and has no receiver, so `top` gets the events while the reported
  // target is the label.
  MakeImage(top->transform(), "label", {0, 0}, {20, 20});
  Tap(centre);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@label", "top.release@label", "top.click@label"}));
}

TEST_F(PointerRoutingTest, ReleaseElsewhereOrCancelledGivesNoClick) {
  top->gameObject()->AddComponent<PointerRecorder>();
  bottom->gameObject()->AddComponent<PointerRecorder>();
  // (400, 820) lies inside `bottom` but outside `top`, which spans 490..590 x 910..1010. The
  // release goes to the object that was pressed, and `bottom` hears nothing.
  Drag(centre, {400, 820});  // pressed on top, released over bottom
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@top", "top.release@top"}));

  Calls().clear();
  // A cancelled press still ends with a release, so a receiver can drop its pressed state, but it
  // gives no click.
  pointer->Press(centre).Cancel();
  Step(2);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@top", "top.release@top"}));
}

TEST_F(PointerRoutingTest, ElementSwitchedOffWhilePressedGetsNoRelease) {
  top->gameObject()->AddComponent<PointerRecorder>();
  // The hold leaves a frame between press and release. The first step plays only the press, so the
  // object can be switched off while it is still the pressed one.
  pointer->Press(centre).Hold(1).Release();
  Step(1);
  EXPECT_EQ(EventSystem::Current().pressedObject(), top->gameObject());
  top->gameObject()->SetActive(false);
  // Runs past the scripted release, which must reach nobody now that the pressed object is
  // inactive.
  Step(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@top", "top.disable"}));
  EXPECT_EQ(EventSystem::Current().pressedObject(), nullptr);
}

TEST_F(PointerRoutingTest, AFailingReceiverIsLoggedAndRoutingGoesOn) {
  top->gameObject()->AddComponent<PointerRecorder>()->throwOnPress = true;
  Tap(centre);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"top.press@top", "top.release@top", "top.click@top"}));
  // The exception is logged once, and the release and click above still arrived.
  EXPECT_EQ(log.Count(engine::LogType::Exception, "press handler failed"), 1);
}

TEST_F(PointerRoutingTest, PointerOverUiIsQueryable) {
  struct OverUiProbe : engine::Behaviour {
    std::vector<bool> seen;
    void Update() override { seen.push_back(EventSystem::Current().IsPointerOverUI()); }
  };
  auto* probe = GameObject::Create("probe")->AddComponent<OverUiProbe>();
  // Each of the five actions takes one frame, and the probe notes one value in each. Press and
  // release at the centre give true, the three frames at `nowhere` false. The release still counts
  // as over the UI, because the position decides and not the button.
  pointer->Press(centre).Release().MoveTo(nowhere).Press(nowhere).Release();
  Step(5);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, true, false, false, false}));
  // This asks about a given point, here one inside `bottom`, while the pointer itself rests at
  // `nowhere`.
  EXPECT_TRUE(EventSystem::Current().IsPointOverUI({400, 820}));
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhileInteractableAndShowsItsState) {
  auto* button = top->gameObject()->AddComponent<engine::Button>();
  int clicks = 0;
  auto subscription = button->clicked().Subscribe([&] { ++clicks; });
  EXPECT_EQ(button->targetGraphic(), top);

  // Press and release fall on separate frames, so the pressed state can be seen after the first
  // step and the click comes with the second.
  pointer->Press(centre).Release();
  Step();
  EXPECT_EQ(button->state(), engine::ButtonState::Pressed);
  EXPECT_EQ(top->tint(), button->tints().pressed);
  Step();
  EXPECT_EQ(button->state(), engine::ButtonState::Normal);
  EXPECT_EQ(top->tint(), button->tints().normal);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  // The tint follows the setter at once, with no step in between.
  EXPECT_EQ(top->tint(), button->tints().disabled);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(true);
  // The button's own flag is on again, so only the group on the canvas above it can be what
  // disables it.
  auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  EXPECT_EQ(button->state(), engine::ButtonState::Disabled);
  EXPECT_EQ(top->tint(), button->tints().disabled);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  group->SetInteractable(true);
  EXPECT_EQ(top->tint(), button->tints().normal);
  Tap(centre);
  EXPECT_EQ(clicks, 2);

  // Moved under a group that is not interactable, it shows as disabled at once.
  auto* locked = MakeRect(root(), "locked", {0, 0}, {1, 1});
  locked->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  top->transform()->SetParent(locked);
  EXPECT_EQ(top->tint(), button->tints().disabled);
}

}  // namespace
