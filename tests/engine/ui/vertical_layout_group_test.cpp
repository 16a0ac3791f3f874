#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::RectTransform;
using engine::VerticalLayoutGroup;

namespace {

class VerticalLayoutGroupTest : public ui_testing::UiTest {
 protected:
  VerticalLayoutGroupTest() {
    list = MakeRect(root(), "list", {0, 0}, {400, 1000});  // screen x 340..740, top at y 1460
    layout = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 20, 30, 0});
    layout->SetSpacing(5);
    for (float height : {100.0f, 50.0f, 80.0f}) {
      items.push_back(MakeRect(list, "item" + std::to_string(items.size()), {0, 0}, {200, height}));
    }
    // MakeRect placed the last item by hand; the layout takes it back at the next pass.
    engine::Canvas::ForceUpdateCanvases();
  }

  // The top edge of each item, in screen pixels.
  std::vector<float> Tops() const {
    std::vector<float> tops;
    for (RectTransform* item : items) tops.push_back(item->screenRect().yMax());
    return tops;
  }

  RectTransform* list;
  VerticalLayoutGroup* layout;
  std::vector<RectTransform*> items;
};

TEST_F(VerticalLayoutGroupTest, StacksChildrenWithPaddingAndSpacing) {
  EXPECT_EQ(Tops(), (std::vector<float>{1430, 1325, 1270}));
  for (RectTransform* item : items) EXPECT_FLOAT_EQ(item->screenRect().xMin(), 350);
  EXPECT_FLOAT_EQ(layout->preferredHeight(), 30 + 100 + 5 + 50 + 5 + 80);

  items[0]->SetSizeDelta({200, 10});  // a child's size change re-flows at once
  EXPECT_EQ(Tops(), (std::vector<float>{1430, 1415, 1360}));

  const std::pair<engine::HorizontalAlignment, float> alignments[] = {
      {engine::HorizontalAlignment::Center, 435}, {engine::HorizontalAlignment::Right, 520}};
  for (const auto& [alignment, left] : alignments) {
    layout->SetChildAlignment(alignment);
    EXPECT_FLOAT_EQ(items[1]->screenRect().xMin(), left);
  }
}

TEST_F(VerticalLayoutGroupTest, ReflowsWhenAChildLeavesAndReturnsElsewhere) {
  items[0]->gameObject()->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(items[1]->screenRect().yMax(), 1430);
  EXPECT_FLOAT_EQ(items[2]->screenRect().yMax(), 1375);

  items[0]->gameObject()->SetActive(true);
  items[0]->SetSiblingIndex(2);  // a sibling change re-flows at once
  EXPECT_EQ(Tops(), (std::vector<float>{1290, 1430, 1375}));

  engine::DestroyImmediate(items[1]->gameObject());
  EXPECT_FLOAT_EQ(items[2]->screenRect().yMax(), 1430);
  EXPECT_FLOAT_EQ(items[0]->screenRect().yMax(), 1345);

  // A child that joins takes its place in the flow, not the place it had before.
  RectTransform* newcomer = MakeRect(root(), "newcomer", {-300, -700}, {100, 20});
  newcomer->SetParent(list);
  EXPECT_FLOAT_EQ(newcomer->screenRect().yMax(), 1240);
  EXPECT_FLOAT_EQ(newcomer->screenRect().xMin(), 350);
}

}  // namespace
