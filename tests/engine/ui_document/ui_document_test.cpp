/*
 * Exercises the UiElement tree and its UiPanel: name and class queries, layout, mapping to the
 * screen, picking and clicks. Most tests build elements below the panel's root, call UpdateLayout
 * and read layoutRect, whose coordinates are panel units measured from the top-left corner of the
 * whole panel, not of the parent. The panel takes its size from Screen, so the fixture's dpi and
 * resolution stand behind the expected numbers. The last test instead adds a UiDocument to a scene
 * with a canvas and drives both through scripted pointer input, where frames have to be stepped
 * before a click can arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui_document/ui_document.h"
#include "tests/support/engine_fixture.h"

using engine::Display;
using engine::Length;
using engine::Rect;
using engine::Screen;
using engine::UiElement;
using engine::UiPanel;

namespace {

class UiDocumentTest : public testing_support::EngineTest {
 protected:
  // The panel member is constructed before this body runs, so its size has to follow later Screen
  // changes: 1080 / 2 = 540 and 1720 / 2 = 860.
  UiDocumentTest() {
    Screen::SetDpi(192);  // with the reference 96 dpi, one panel unit is two pixels
    Screen::SetResolution(1080, 1720);  // the panel is 540 x 860 units
  }
  UiPanel panel;
};

TEST_F(UiDocumentTest, QueriesFindElementsByNameAndClass) {
  UiElement& menu = panel.root().AddChild("menu");
  UiElement& play = menu.AddChild("play");
  play.AddClass("button");
  UiElement& quit = menu.AddChild("quit");
  quit.AddClass("button");
  quit.AddClass("danger");
  quit.AddClass("danger");  // once is enough
  // Shares its parent's name, so a query has to return the outer element first to pass.
  UiElement& label = quit.AddChild("quit");

  EXPECT_EQ(panel.root().Query("quit"), &quit);  // the first in depth-first order
  EXPECT_EQ(quit.Query("quit"), &quit);
  EXPECT_EQ(play.Query("quit"), nullptr);
  EXPECT_EQ(panel.root().QueryAllByClass("button"), (std::vector<UiElement*>{&play, &quit}));
  EXPECT_EQ(panel.root().QueryByClass("danger"), &quit);
  EXPECT_EQ(quit.classes().size(), 2u);
  quit.RemoveClass("button");
  EXPECT_EQ(panel.root().QueryAllByClass("button"), (std::vector<UiElement*>{&play}));
  EXPECT_EQ(label.panel(), &panel);

  // The returned pointer owns the whole subtree, so the label reference stays valid below while
  // both elements lose their panel.
  std::unique_ptr<UiElement> taken = quit.RemoveFromParent();
  EXPECT_EQ(panel.root().Query("quit"), nullptr);
  EXPECT_EQ(taken->panel(), nullptr);
  EXPECT_EQ(label.panel(), nullptr);
  EXPECT_THROW(menu.Add(nullptr), std::invalid_argument);
}

TEST_F(UiDocumentTest, ColumnFlowWithMarginsAndGeometryEvents) {
  EXPECT_EQ(panel.size(), glm::vec2(540, 860));
  UiElement& header = panel.root().AddChild("header");
  header.SetHeight(Length::Pixels(100));
  // The margin order is left, top, right, bottom: the header starts at (10, 20), is 540 - 10 - 10
  // = 520 wide, and the next element begins at 20 + 100 + 5 = 125.
  header.SetMargin({10, 20, 10, 5});
  UiElement& body = panel.root().AddChild("body");
  body.SetWidth(Length::Percent(50));
  UiElement& row = body.AddChild("row");
  row.SetHeight(Length::Pixels(40));
  row.SetMargin({0, 8, 0, 8});
  UiElement& half = body.AddChild("half");
  // Body has no height of its own, so half of it is undefined; the element falls back to its
  // content, which is empty, and ends up 0 high.
  half.SetHeight(Length::Percent(50));  // inside an automatic height: automatic
  UiElement& gone = panel.root().AddChild("gone");
  gone.SetHeight(Length::Pixels(500));
  gone.SetDisplay(Display::None);
  UiElement& footer = panel.root().AddChild("footer");
  footer.SetHeight(Length::Percent(10));
  footer.SetVisible(false);  // hidden, but keeps its place

  std::vector<std::pair<std::string, Rect>> events;
  for (UiElement* e : {&header, &body, &row, &footer, &gone}) {
    // The element pointer is captured by value because the loop variable changes with each pass,
    // while the list is shared by reference.
    e->geometryChanged() += [&events, e](const Rect&, const Rect& now) { events.emplace_back(e->name(), now); };
  }
  // Body is 8 + 40 + 8 + 0 = 56 high, so the footer starts at 125 + 56 = 181 and takes 10% of 860
  // = 86. The undisplayed element adds nothing to the flow and raises no event, which leaves four
  // events for five subscriptions.
  panel.UpdateLayout();
  EXPECT_EQ(header.layoutRect(), Rect(10, 20, 520, 100));
  EXPECT_EQ(body.layoutRect(), Rect(0, 125, 270, 56));
  EXPECT_EQ(row.layoutRect(), Rect(0, 133, 270, 40));
  EXPECT_EQ(half.layoutRect(), Rect(0, 181, 270, 0));
  EXPECT_EQ(footer.layoutRect(), Rect(0, 181, 540, 86));
  EXPECT_FALSE(footer.IsShown());
  EXPECT_EQ(events.size(), 4u);

  // Another pass with nothing changed raises nothing; a change raises only what moved.
  events.clear();
  panel.UpdateLayout();
  EXPECT_TRUE(events.empty());
  header.SetHeight(Length::Pixels(50));
  panel.UpdateLayout();
  // The header lost 50 units, so it changes its height while body, row and footer move up by 50;
  // the footer goes from 181 to 131.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], std::make_pair(std::string("header"), Rect(10, 20, 520, 50)));
  EXPECT_EQ(events[3], std::make_pair(std::string("footer"), Rect(0, 131, 540, 86)));

  // A screen change is a change too.
  events.clear();
  // The panel grows to 960 units high with the same width, so only the footer's percentage height
  // changes, from 86 to 96.
  Screen::SetResolution(1080, 1920);
  panel.UpdateLayout();
  EXPECT_EQ(header.layoutRect(), Rect(10, 20, 520, 50));
  EXPECT_EQ(footer.layoutRect(), Rect(0, 131, 540, 96));
  ASSERT_EQ(events.size(), 1u);
}

// Screen y grows upwards and panel y downwards, so the mapping flips y: (540, 1620) becomes (540 /
// 2, (1720 - 1620) / 2) = (270, 50).
TEST_F(UiDocumentTest, ScreenPointsMapToThePanelOverTheWholeScreen) {
  Screen::SetSafeArea({0, 100, 1080, 1520});  // a notch does not move the panel
  EXPECT_EQ(panel.ScreenToPanel({0, 1720}), glm::vec2(0, 0));      // the screen's top-left
  EXPECT_EQ(panel.ScreenToPanel({1080, 0}), glm::vec2(540, 860));  // bottom-right
  EXPECT_EQ(panel.ScreenToPanel({540, 1620}), glm::vec2(270, 50));
  EXPECT_EQ(panel.PanelToScreen({270, 50}), glm::vec2(540, 1620));
  // Scale 2 makes one unit four pixels, so the same point becomes (540 / 4, 100 / 4) = (135, 25)
  // and the panel shrinks to 270 x 430 units.
  panel.SetScale(2);
  EXPECT_EQ(panel.ScreenToPanel({540, 1620}), glm::vec2(135, 25));
  EXPECT_EQ(panel.size(), glm::vec2(270, 430));
  EXPECT_THROW(panel.SetReferenceDpi(0), std::invalid_argument);
}

TEST_F(UiDocumentTest, PickingSkipsIgnoredHiddenAndUndisplayedElements) {
  UiElement& box = panel.root().AddChild("box");
  box.SetHeight(Length::Pixels(200));
  UiElement& label = box.AddChild("label");
  label.SetHeight(Length::Pixels(50));
  // The test runs no further layout pass, so the picks below must honour changes of picking mode,
  // visibility and display without one.
  panel.UpdateLayout();
  const glm::vec2 onLabel{10, 10};
  const glm::vec2 onBox{10, 100};
  EXPECT_EQ(panel.Pick(onLabel), &label);
  EXPECT_EQ(panel.Pick(onBox), &box);
  EXPECT_EQ(panel.Pick({10, 500}), nullptr) << "the root lets the pointer through";
  label.SetPickingMode(engine::PickingMode::Ignore);
  // Ignoring the label affects that element alone: the pick goes on to the box behind it.
  EXPECT_EQ(panel.Pick(onLabel), &box);
  box.SetVisible(false);
  EXPECT_EQ(panel.Pick(onLabel), nullptr);
  box.SetVisible(true);
  box.SetDisplay(Display::None);
  EXPECT_EQ(panel.Pick(onBox), nullptr);
}

TEST_F(UiDocumentTest, InADefiniteHeightFlexGrowSharesTheFreeSpaceAndFlexShrinkTakesBackWhatIsLacking) {
  struct Case {
    float fixedHeight;  // of the first child; the panel is 860 high
    // The two arrays cover different children: grow belongs to a and b, shrink to the fixed child
    // and a.
    float grow[2], shrink[2];
    float heights[3];
  };
  const Case cases[] = {
      {400, {1, 3}, {0, 0}, {400, 115, 345}},   // 460 free: a quarter and three quarters
      {400, {0, 0}, {0, 0}, {400, 0, 0}},       // nothing grows: the space stays free
      {960, {1, 1}, {1, 0}, {860, 0, 0}},       // 100 lacking, taken from the one that shrinks
  };
  for (const Case& c : cases) {
    // A fresh panel for each case keeps the children and factors of one case out of the next.
    UiPanel flexing;
    UiElement& fixed = flexing.root().AddChild("fixed");
    fixed.SetHeight(Length::Pixels(c.fixedHeight));
    fixed.SetFlexShrink(c.shrink[0]);
    UiElement& a = flexing.root().AddChild("a");
    a.SetFlexGrow(c.grow[0]);
    a.SetFlexShrink(c.shrink[1]);
    UiElement& b = flexing.root().AddChild("b");
    b.SetFlexGrow(c.grow[1]);
    UiElement& inside = b.AddChild("inside");
    // This percentage resolves only if b's height counts as known after growing: in the first case
    // 345 / 2 = 172.5. Without growth b is sized by its content and both are 0.
    inside.SetHeight(Length::Percent(50));
    flexing.UpdateLayout();
    EXPECT_FLOAT_EQ(fixed.layoutRect().height, c.heights[0]);
    EXPECT_FLOAT_EQ(a.layoutRect().height, c.heights[1]);
    EXPECT_FLOAT_EQ(b.layoutRect().height, c.heights[2]);
    EXPECT_FLOAT_EQ(b.layoutRect().y, c.heights[0] + c.heights[1]);
    EXPECT_FLOAT_EQ(inside.layoutRect().height, c.heights[2] / 2) << "a grown height is definite";
  }
}

TEST_F(UiDocumentTest, DocumentTakesTapsBeforeTheCanvasesAndRaisesClicks) {
  auto pointer = std::make_shared<engine::ScriptedPointer>();
  engine::Input::SetSource(pointer);
  engine::GameObject* canvasObject = engine::GameObject::Create("canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* image = engine::GameObject::Create("under", canvas->transform())->AddComponent<engine::Image>();
  // Larger than the 1080 x 1720 screen, so the image lies under each tested point and catches
  // whatever the document lets through.
  image->rectTransform()->SetSizeDelta({1080, 1920});

  auto* document = engine::GameObject::Create("document")->AddComponent<engine::UiDocument>();
  UiElement& dialog = document->root().AddChild("dialog");
  dialog.SetHeight(Length::Pixels(300));
  UiElement& ok = dialog.AddChild("ok");
  ok.SetHeight(Length::Pixels(100));
  std::vector<std::string> clicks;
  ok.clicked() += [&] { clicks.push_back("ok"); };
  dialog.clicked() += [&] { clicks.push_back("dialog"); };

  // The button covers panel y 0 to 100 and the dialog 0 to 300, so y 50 hits both, 250 the dialog
  // alone and 600 neither.
  const glm::vec2 onOk = document->panel().PanelToScreen({20, 50});
  const glm::vec2 onDialogOnly = document->panel().PanelToScreen({20, 250});
  const glm::vec2 belowDialog = document->panel().PanelToScreen({20, 600});
  auto& events = engine::EventSystem::Current();
  EXPECT_TRUE(events.IsPointOverUI(onOk));
  EXPECT_EQ(events.Raycast(belowDialog), image->gameObject());

  pointer->Tap(onOk);
  Step(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "dialog"}));  // the element, then its ancestors
  EXPECT_EQ(events.pressedObject(), nullptr) << "the canvas below never saw the press";

  clicks.clear();
  pointer->Press(onOk).MoveTo(onDialogOnly).Release();  // released outside the pressed element
  Step(3);
  EXPECT_TRUE(clicks.empty());

  // An element removed while pressed gets no click; a hidden document takes nothing.
  pointer->Press(onOk).Release();
  // One frame delivers the press, leaving the release for the next one, so the element is
  // destroyed between the two.
  Step();
  std::unique_ptr<UiElement> removed = ok.RemoveFromParent();
  // This destroys the button, so the ok reference dangles from here on and must not be used again.
  removed.reset();
  Step();
  // The dialog stays silent as well, although the release happened over it: the click does not
  // pass to an ancestor when the pressed element is gone.
  EXPECT_TRUE(clicks.empty());
  document->SetEnabled(false);
  pointer->Press(onDialogOnly);
  Step();
  EXPECT_EQ(events.pressedObject(), image->gameObject());
}

}  // namespace
