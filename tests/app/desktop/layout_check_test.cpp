/*
 * Feeds small hand-built layouts to LayoutFaults and checks which faults it reports. The fixture
 * owns one canvas setup and builder methods; a table of cases calls them through lambdas, and a
 * single test empties the canvas, builds a case, lays it out and compares the result. Coordinates
 * are offsets from the parent's centre, so on the canvas x runs from -540 to 540 and y from -960
 * to 960.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/lifetime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/layout_check.h"

namespace {

// A canvas on the default 1080 x 1920 screen, one pixel a unit, and elements centred on a point
// of it.
class LayoutCheckTest : public testing_support::EngineTest {
 public:  // the builders are used by the table of cases
  LayoutCheckTest() {
    engine::GameObject* object = engine::GameObject::Create("Canvas");
    engine::RectTransform::Ensure(object);
    canvas = object->AddComponent<engine::Canvas>();
  }

  // A null parent puts the element directly under the canvas, where the test's cleanup finds it.
  // Siblings draw in creation order, so the order of calls in a case decides what covers what.
  engine::RectTransform* Rect(const std::string& name, glm::vec2 at, glm::vec2 size, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : canvas->transform());
    auto* rect = engine::RectTransform::Ensure(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }
  engine::Text* Label(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& text,
                      engine::Transform* parent = nullptr) {
    auto* label = Rect(name, at, size, parent)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(40);
    label->SetAlignment(engine::TextAlignment::MiddleCenter);
    // Overflow keeps the text at its full size instead of wrapping or cutting it at the box, so a
    // long caption really extends past a narrow one.
    label->SetHorizontalOverflow(engine::HorizontalOverflow::Overflow);
    label->SetVerticalOverflow(engine::VerticalOverflow::Overflow);
    return label;
  }
  engine::Image* Picture(const std::string& name, glm::vec2 at, glm::vec2 size, engine::Color color) {
    auto* image = Rect(name, at, size)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
  engine::Button* Button(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& caption) {
    engine::Image* face = Picture(name, at, size, {0.2f, 0.4f, 0.8f, 1.0f});
    // The label is a child of the face, so {0, 0} is the button's own centre and the caption moves
    // with it.
    Label("Label", {0, 0}, size, caption, face->transform());
    return face->gameObject()->AddComponent<engine::Button>();
  }

  engine::Canvas* canvas = nullptr;
};

struct Case {
  const char* name;
  std::function<void(LayoutCheckTest&)> build;
  // What one of its faults says, or nothing for a layout without faults.
  std::string fault;
};

TEST_F(LayoutCheckTest, EachKindOfFaultIsFoundAndAGoodLayoutPasses) {
  const engine::Color white = engine::Color::White();
  const Case cases[] = {
      {"a button with its label, a title apart", [](LayoutCheckTest& t) {
         // The button spans y -60 to 60 and the title 350 to 450, which leaves 290 units between
         // them.
         t.Button("Play", {0, 0}, {400, 120}, "PLAY");
         t.Label("Title", {0, 400}, {600, 100}, "SHOP");
       }, ""},
      {"a caption wider than its box", [](LayoutCheckTest& t) { t.Label("Caption", {0, 0}, {120, 60}, "A LONG CAPTION"); },
       "needs"},
      {"two labels on one another", [](LayoutCheckTest& t) {
         // The boxes span x -150 to 150 and -110 to 190, y -30 to 30 and -20 to 40, so they share
         // an area of 260 x 50.
         t.Label("Price", {0, 0}, {300, 60}, "12.50");
         t.Label("Name", {40, 10}, {300, 60}, "LAMP");
       }, "overlaps"},
      {"a button over a price that is not its own", [](LayoutCheckTest& t) {
         // The button covers x 0 to 120, inside the price's -150 to 150. The price is its sibling,
         // unlike the label that Button makes as a child.
         t.Label("Price", {0, 0}, {300, 60}, "12.50");
         t.Button("Buy", {60, 0}, {120, 60}, "BUY");
       }, "overlaps"},
      {"a title past the screen's edge", [](LayoutCheckTest& t) { t.Label("Title", {480, 0}, {400, 100}, "WHEEL"); },
       "leaves the screen"},
      {"a timer parked out of view", [](LayoutCheckTest& t) { t.Label("Timer", {900, 0}, {200, 100}, "0:30"); }, ""},
      {"a title under a picture drawn after it", [white](LayoutCheckTest& t) {
         t.Label("Title", {0, 0}, {600, 100}, "RANKING");
         t.Picture("Counter", {100, 0}, {200, 100}, white);
       }, "is covered by"},
      {"texts behind a dimmed panel", [](LayoutCheckTest& t) {
         t.Label("Price", {0, 0}, {300, 60}, "12.50");
         t.Label("Name", {40, 10}, {300, 60}, "LAMP");
         // The same two labels overlap in an earlier case. Here a panel as large as the canvas,
         // created last and 60% opaque, lies over both, and no fault is expected.
         t.Picture("Dim", {0, 0}, {1080, 1920}, {0, 0, 0, 0.6f});
       }, ""},
      {"white on white", [white](LayoutCheckTest& t) {
         t.Picture("Arrow", {0, 0}, {160, 160}, white);
         t.Label("Label", {0, 0}, {160, 160}, ">");
       }, "hard to read"},
      {"a turned label and one in the corner of its square", [](LayoutCheckTest& t) {
         // Turned by 45 degrees, the label's upright bounding square reaches (240 + 60) * 0.707 /
         // 2 = 106 units each way and contains the X's box, 45 to 105 right and down. The label
         // itself runs along the other diagonal, 30 units to either side, while the box's nearest
         // corner is 64 away. A check on bounding squares would report a false overlap.
         t.Label("Turned", {0, 0}, {240, 60}, "WWWWWW")->transform()->SetLocalEulerAngles({0, 0, 45});
         t.Label("Corner", {75, -75}, {60, 60}, "X");
       }, ""},
      {"the same two labels crossing", [](LayoutCheckTest& t) {
         t.Label("Turned", {0, 0}, {240, 60}, "WWWWWW")->transform()->SetLocalEulerAngles({0, 0, 45});
         t.Label("Across", {0, 0}, {60, 60}, "X");
       }, "overlaps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop walks a copy of the child list, because destroying a child changes the canvas's own
    // list.
    for (engine::Transform* child : std::vector<engine::Transform*>(canvas->transform()->children())) {
      engine::DestroyImmediate(child->gameObject());
    }
    c.build(*this);
    Step();
    engine::Canvas::ForceUpdateCanvases();
    const std::vector<std::string> faults = testing_support::LayoutFaults();
    if (c.fault.empty()) {
      // The message is evaluated only when the expectation fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    // One fault containing the expected words is enough; further faults in the same layout do not
    // fail the case.
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
}

}  // namespace
