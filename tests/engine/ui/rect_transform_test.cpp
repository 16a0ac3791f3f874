/*
 * Places rectangles under a canvas root and compares their screen rectangles, in pixels from the
 * bottom-left, with values worked out by hand for a 1080 by 1920 screen. The tests go from the
 * basic anchor arithmetic to replacing a plain transform, resizing and moving parents,
 * reparenting, and scaling the canvas. Throughout, anchoredPosition and sizeDelta are relative to
 * the parent's rectangle, while positions and screen rectangles are absolute, and the two views
 * have to agree after each change. Canvas scale and camera changes are read only after a forced
 * update or a Step.
 */
#include <algorithm>
#include <tuple>

#include <glm/gtc/epsilon.hpp>

#include "engine/camera/camera.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using ui_testing::ExpectRectNear;

namespace {

using RectTransformTest = ui_testing::UiTest;

// The anchors pick a box in the parent, sizeDelta is added to that box's size, and
// anchoredPosition moves the pivot from the matching point of the box. For "top bar" the box is
// the top edge: width 1080 + 0, height 0 + 150, upper side at 1920 - 30 = 1890, so the lower side
// is at 1740.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRect) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {1020, 1840, 50, 60}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 150}, {0, 1740, 1080, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeRect(root(), c.name, {0, 0}, {0, 0});
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectRectNear(rt->screenRect(), c.screen);
    // The inputs have to read back unchanged, not recomputed from the resulting rectangle.
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
    // Local and screen sizes agree only because nothing here is scaled.
    EXPECT_EQ(rt->rect().size(), c.screen.size());
  }
}

TEST_F(RectTransformTest, ReplacingTheTransformKeepsPoseAndHierarchy) {
  GameObject* parent = GameObject::Create("parent", root());
  GameObject* go = GameObject::Create("go", parent->transform());
  GameObject* sibling = GameObject::Create("sibling", parent->transform());
  GameObject* child = GameObject::Create("child", go->transform());
  go->transform()->SetLocalPosition({30, 40, 5});
  go->transform()->SetLocalScale({2, 2, 1});
  // Moves `go` behind `sibling`, so that the replacement has an index other than 0 to preserve.
  go->transform()->SetSiblingIndex(1);

  // A RectTransform child anchored to a corner, placed while its parent was a plain transform.
  RectTransform* badge = MakeRect(go->transform(), "badge", {15, 25}, {10, 10});
  badge->SetAnchors({0, 0}, {1, 0});
  // Taken before the replacement, as the reference for the badge staying where it is.
  const Rect badgeBefore = badge->screenRect();

  // Adding a RectTransform takes the place of the plain Transform rather than joining it.
  // Transform pointers have to be fetched again from the object afterwards, as the checks below
  // do.
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(go->transform(), rt);
  // The badge's anchors now refer to `rt`, yet it must not move on screen.
  ExpectRectNear(badge->screenRect(), badgeBefore);
  EXPECT_EQ(badge->parent(), rt);
  EXPECT_EQ(rt->parent(), parent->transform());
  EXPECT_EQ(rt->GetSiblingIndex(), 1);
  EXPECT_EQ(sibling->transform()->GetSiblingIndex(), 0);
  // Both kinds of children move over: the plain `child` and the `badge`.
  EXPECT_EQ(rt->childCount(), 2);
  EXPECT_EQ(child->transform()->parent(), rt);
  EXPECT_EQ(rt->localPosition(), glm::vec3(30, 40, 5));
  EXPECT_EQ(rt->localScale(), glm::vec3(2, 2, 1));
  // Under a plain transform the parent rectangle is empty, so the anchored position is the
  // local position.
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(30, 40));
  // Ensure on an object that already has a RectTransform returns that one instead of making
  // another.
  EXPECT_EQ(RectTransform::Ensure(go), rt);
}

TEST_F(RectTransformTest, MovingDirectlyAndResizingTheParentKeepBothViewsInStep) {
  RectTransform* panel = MakeRect(root(), "panel", {0, 0}, {400, 400});
  RectTransform* corner = MakeRect(panel, "corner", {0, 0}, {40, 40});
  // Changing anchors keeps anchoredPosition and sizeDelta, so the rectangle itself moves: from the
  // panel's centre to its top-right corner.
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  RectTransform* fill = MakeRect(panel, "fill", {0, 0}, {-20, -20});
  fill->SetAnchors({0, 0}, {1, 1});
  // The panel spans 340 to 740 and 760 to 1160; the corner's pivot sits at (740, 1160), so its
  // rectangle starts 40 lower on both axes.
  ExpectRectNear(corner->screenRect(), {700, 1120, 40, 40});

  // The panel now spans 240 to 840 and 860 to 1060. The fill is 600 - 20 by 200 - 20, centred in
  // it.
  panel->SetSizeDelta({600, 200});  // the corner stays in the corner, the fill fills
  ExpectRectNear(corner->screenRect(), {800, 1020, 40, 40});
  ExpectRectNear(fill->screenRect(), {250, 870, 580, 180});
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(0, 0));

  corner->SetPosition({700, 1000, 0});  // a move by world position shows in the anchored one
  // The anchor is the panel's corner (840, 1060), so the pivot at (700, 1000) is (-140, -60) from
  // it.
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-140, -60));
  // Moving the parent carries the child along: the corner's x goes from 660 to 670 while its own
  // anchored position stays.
  panel->SetAnchoredPosition({10, 0});
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-140, -60));
  ExpectRectNear(corner->screenRect(), {670, 960, 40, 40});
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlaceOrTheAnchoredPlace) {
  RectTransform* left = MakeRect(root(), "left", {-300, 0}, {300, 600});
  RectTransform* right = MakeRect(root(), "right", {250, 100}, {400, 300});
  // The scale of 2 makes the two parents differ in more than place, so keeping the screen
  // rectangle also means making up for scale.
  right->SetLocalScale({2, 2, 1});
  RectTransform* item = MakeRect(left, "item", {20, 30}, {100, 50});
  RectTransform* stretched = MakeRect(left, "stretched", {0, 0}, {-100, -100});
  stretched->SetAnchors({0, 0}, {1, 1});

  // The first pass moves both children from `left` to `right`, the second back again through the
  // base class, so both ways of calling SetParent have to keep the rectangles.
  for (bool throughBase : {false, true}) {
    SCOPED_TRACE(throughBase ? "through Transform" : "through RectTransform");
    RectTransform* parent = item->parent() == left ? right : left;
    const Rect itemBefore = item->screenRect();
    const Rect stretchedBefore = stretched->screenRect();
    if (throughBase) {
      // The cast makes the call go through Transform, as code that knows nothing of rectangles
      // would make it.
      static_cast<engine::Transform*>(item)->SetParent(parent);
      static_cast<engine::Transform*>(stretched)->SetParent(parent);
    } else {
      item->SetParent(parent);
      stretched->SetParent(parent);
    }
    ExpectRectNear(item->screenRect(), itemBefore);
    ExpectRectNear(stretched->screenRect(), stretchedBefore);
  }

  // Keeping the local pose keeps anchoredPosition and sizeDelta: the same place in the new
  // parent's rectangle.
  item->SetAnchors({0, 0}, {0, 0});
  item->SetPivot({0, 0});
  item->SetAnchoredPosition({5, 5});
  // The loop ended with `item` under `left`, so this is a real change of parent. With false, the
  // local values are kept and the screen rectangle is free to change.
  item->SetParent(right, false);
  EXPECT_EQ(item->anchoredPosition(), glm::vec2(5, 5));
  const Rect parentRect = right->screenRect();
  // The parent's scale of 2 doubles the offset of 5 to 10 and the size of 100 by 50 to 200 by 100.
  ExpectRectNear(item->screenRect(), {parentRect.x + 10, parentRect.y + 10, 200, 100});
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreenAndFollowsItsCamera) {
  auto* scaler = canvas->gameObject()->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({540, 960});
  RectTransform* box = MakeRect(root(), "box", {100, 0}, {100, 100});
  // Applies the scaler at once, without running a frame.
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  // 1080 / 540 = 2, so the box's centre is at 540 + 100 * 2 = 740 and its left side at 740 - 100 =
  // 640.
  ExpectRectNear(box->screenRect(), {640, 860, 200, 200});
  EXPECT_EQ(canvas->rectTransform()->rect().size(), glm::vec2(540, 960));

  engine::Screen::SetResolution(2160, 1920);  // twice as wide: match height keeps factor 2
  scaler->SetMatchWidthOrHeight(1);
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
  ExpectRectNear(box->screenRect(), {1180, 860, 200, 200});
  // Width alone would give 2160 / 540 = 4 and height 1920 / 960 = 2; halfway is sqrt(4 * 2), about
  // 2.83, not 3.
  scaler->SetMatchWidthOrHeight(0.5f);  // the geometric middle of 4 and 2
  Step();
  EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(8.0f), 1e-5f);
  // Expanding keeps the whole reference on the screen: the narrower way decides.
  for (const auto& [width, height, factor] : {std::tuple{2160, 1920, 2.0f}, std::tuple{1080, 3840, 2.0f}, std::tuple{540, 1920, 1.0f}}) {
    engine::Screen::SetResolution(width, height);
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), factor) << width << " x " << height;
    // Shrink takes the larger ratio: 2160 x 1920 gives 4 where Expand gave 2.
    scaler->SetScreenMatchMode(engine::ScreenMatchMode::Shrink);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), std::max(width / 540.0f, height / 960.0f)) << width << " x " << height;
  }
  // Back to matching, or the match value set further down would have no say in the factor.
  scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);

  // A camera canvas covers the camera's view: the same elements land on the same pixels.
  engine::Screen::SetResolution(1080, 1920);
  GameObject* view = GameObject::Create("camera");
  // An off-centre, tilted camera shows that the canvas follows the camera's pose instead of
  // staying at the origin.
  view->transform()->SetPosition({5, 2, -30});
  view->transform()->SetEulerAngles({10, 20, 0});
  auto* camera = view->AddComponent<engine::Camera>();
  canvas->SetWorldCamera(camera);
  canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas->SetPlaneDistance(50);
  // Matching width gives 1080 / 540 = 2 again, so the rectangle has to equal that of the first
  // check.
  scaler->SetMatchWidthOrHeight(0);
  engine::Canvas::ForceUpdateCanvases();
  // The wider tolerance leaves room for rounding on the way through the camera's projection.
  ExpectRectNear(box->screenRect(), {640, 860, 200, 200}, 0.05f);
  // Repeated without perspective: the canvas has to be sized anew for the orthographic view.
  camera->SetOrthographic(true);
  engine::Canvas::ForceUpdateCanvases();
  ExpectRectNear(box->screenRect(), {640, 860, 200, 200}, 0.05f);
}

}  // namespace
