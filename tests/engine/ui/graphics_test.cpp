/*
 * Checks what graphics work out from their settings and their place in the hierarchy: alpha,
 * clipping, drawn rectangle, draw order and limited text. The tests build a small tree under the
 * fixture's canvas, change it through setters and read the results back directly, without stepping
 * frames.
 */
#include <memory>

#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::Rect;
using ui_testing::ExpectRectNear;

namespace {

using GraphicsTest = ui_testing::UiTest;

TEST_F(GraphicsTest, NestedGroupsMultiplyAlphaAndMasksIntersect) {
  auto* outer = MakeRect(root(), "outer", {0, 0}, {400, 400});
  auto* inner = MakeRect(outer, "inner", {100, 100}, {400, 400});
  Image* image = MakeImage(inner, "image", {0, 0}, {50, 50});
  image->SetColor({1, 0.5f, 1, 0.8f});
  outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  // The image's own alpha is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2. With the inner
  // group disabled, only the outer one counts and 0.4 remains.
  EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.8f * 0.25f);
  EXPECT_EQ(image->drawColor(), Color(1, 0.5f, 1, 0.2f));
  innerGroup->SetEnabled(false);
  EXPECT_FLOAT_EQ(image->effectiveAlpha(), 0.8f * 0.5f);
  innerGroup->SetAlpha(3);
  EXPECT_FLOAT_EQ(innerGroup->alpha(), 1);

  EXPECT_FALSE(image->clipRect().has_value());
  outer->gameObject()->AddComponent<engine::RectMask>();
  inner->gameObject()->AddComponent<engine::RectMask>();
  // On screen the outer mask spans 340..740 x 760..1160 and the inner one 440..840 x 860..1260.
  // They share 440..740 x 860..1160, a square of 300.
  ExpectRectNear(*image->clipRect(), {440, 860, 300, 300});
  // A mask does not clip its own object.
  ExpectRectNear(*inner->gameObject()->AddComponent<Image>()->clipRect(), {340, 760, 400, 400});
}

TEST_F(GraphicsTest, ImageFillAndPreservedAspect) {
  Image* image = MakeImage(root(), "image", {0, 0}, {300, 100});
  image->SetType(engine::ImageType::Filled);
  image->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);

  image->SetFillOrigin(3);  // radial by default: four origins
  image->SetFillMethod(engine::FillMethod::Horizontal);
  // Origin 3 does not exist for a horizontal fill, so changing the method has put it back to 0; 2
  // is out of range as well.
  EXPECT_EQ(image->fillOrigin(), 0);
  EXPECT_THROW(image->SetFillOrigin(2), std::invalid_argument);

  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rectSize = {50, 50};
  image->SetSprite(sprite);
  ExpectRectNear(image->drawnRect(), {-150, -50, 300, 100});
  image->SetPreserveAspect(true);
  // The square sprite is scaled by the smaller of 300/50 and 100/50, giving 100 x 100. The spare
  // width of 200 is shared out by the pivot: at 0.5 the left edge moves from -150 to -50.
  ExpectRectNear(image->drawnRect(), {-50, -50, 100, 100});
  image->rectTransform()->SetPivot({0, 0});  // placed by the pivot: kept at the left
  ExpectRectNear(image->drawnRect(), {0, 0, 100, 100});
}

TEST_F(GraphicsTest, GraphicsAreListedInDrawOrder) {
  auto* panel = MakeImage(root(), "panel", {0, 0}, {100, 100});
  auto* first = MakeImage(panel->transform(), "first", {0, 0}, {10, 10});
  auto* second = MakeImage(root(), "second", {0, 0}, {10, 10});
  auto* hidden = MakeImage(root(), "hidden", {0, 0}, {10, 10});
  auto* raw = MakeRect(root(), "raw", {0, 0}, {10, 10})->gameObject()->AddComponent<engine::RawImage>();
  hidden->gameObject()->SetActive(false);
  // `first` is the panel's only child, so this changes nothing: it stays after its parent and
  // before the panel's next sibling. The inactive image is left out of the list.
  first->transform()->SetAsLastSibling();
  EXPECT_EQ(canvas->GraphicsInDrawOrder(), (std::vector<engine::Graphic*>{panel, first, second, raw}));
  EXPECT_EQ(raw->uvRect(), Rect(0, 0, 1, 1));
}

TEST_F(GraphicsTest, InputFieldKeepsToItsLimitInCharacters) {
  auto* field = MakeRect(root(), "field", {0, 0}, {300, 80})->gameObject()->AddComponent<engine::InputField>();
  auto* shown = MakeRect(field->transform(), "shown", {0, 0}, {300, 80})->gameObject()->AddComponent<engine::Text>();
  field->SetTextComponent(shown);
  std::vector<std::string> changes;
  auto subscription = field->valueChanged().Subscribe([&](const std::string& v) { changes.push_back(v); });

  field->SetCharacterLimit(4);
  // Seven characters are cut to four, which take six bytes. A hex escape swallows any hex digits
  // after it, so take care when changing the letters that follow one.
  field->SetText("d\xC3\xA9j\xC3\xA0 vu");  // "déjà vu": é and à are two bytes each
  EXPECT_EQ(field->text(), "d\xC3\xA9j\xC3\xA0");
  field->SetText("d\xC3\xA9j\xC3\xA0");  // no change, no event
  // Lowering the limit cuts the text already there, and that counts as a change with its own
  // event.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "d\xC3\xA9");
  field->SetText("<color=red>");
  EXPECT_EQ(changes, (std::vector<std::string>{"d\xC3\xA9j\xC3\xA0", "d\xC3\xA9", "<c"}));
  EXPECT_EQ(shown->displayedText(), "<c");  // shown as typed
  EXPECT_THROW(field->SetCharacterLimit(-1), std::invalid_argument);
}

}  // namespace
