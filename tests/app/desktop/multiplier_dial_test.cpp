#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/fill_shape.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/screens/game_screens.h"
#include "game/screens/ui_factory.h"
#include "tests/app/desktop/render_fixture.h"

namespace {

// One wedge of a zone as the display fills it, in screen pixels.
struct DrawnWedge {
  std::vector<glm::vec2> corners;
  engine::Color color;
  std::string label;
};

// The multiplier bar of the money panel and the challenge end, drawn on a phone-sized screen.
class MultiplierDialTest : public render_testing::RenderTest {
 protected:
  MultiplierDialTest() {
    engine::Screen::SetResolution(540, 960);
    bar = BuildMultiplierBar(UiFactory::Canvas("Panel", 0)->transform(), {0.0f, 0.0f});
    Step();
    // The pointer stays where the test turns it.
    bar->ClaimButton();
  }

  static glm::vec2 OnScreen(const engine::Transform& element, glm::vec2 local) {
    return glm::vec2(element.localToWorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
  }

  // Every wedge of every zone in drawing order, each with its zone's label.
  std::vector<DrawnWedge> Wedges() const {
    std::vector<DrawnWedge> wedges;
    for (engine::Transform* zone : bar->transform()->children()) {
      const engine::Transform* value = zone->Find("Value");
      if (!value) continue;
      const std::string label = value->gameObject()->GetComponent<engine::Text>()->text();
      for (const engine::Image* image : zone->gameObject()->GetComponentsInChildren<engine::Image>()) {
        const engine::Transform& part = *image->transform();
        const engine::Rect rect = image->drawnRect();
        DrawnWedge wedge{{}, image->drawColor(), label};
        const std::vector<glm::vec2> fan =
            image->type() == engine::ImageType::Filled
                ? engine::FillFan(image->fillMethod(), image->fillOrigin(), image->fillAmount(), image->fillClockwise())
                : std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const glm::vec2 p : fan) {
          wedge.corners.push_back(OnScreen(part, {rect.x + p.x * rect.width, rect.y + p.y * rect.height}));
        }
        wedges.push_back(std::move(wedge));
      }
    }
    return wedges;
  }

  // A wedge is convex: the point lies on one side of every edge, or on it (at the dial's ends
  // the tip stands on the outer edge of the outer zones).
  static bool Inside(const DrawnWedge& wedge, glm::vec2 point) {
    constexpr float kOnTheEdge = 0.01f;  // pixels
    bool left = false, right = false;
    for (std::size_t i = 0; i < wedge.corners.size(); ++i) {
      const glm::vec2 a = wedge.corners[i], b = wedge.corners[(i + 1) % wedge.corners.size()];
      if (glm::distance(a, b) < kOnTheEdge) continue;
      const float side = ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x)) / glm::distance(a, b);
      left = left || side > kOnTheEdge;
      right = right || side < -kOnTheEdge;
    }
    return !(left && right);
  }

  // The pointer turned by `degrees`: where its tip stands, and what the bar pays there.
  glm::vec2 TipAt(float degrees) const {
    bar->Pointer->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    const engine::Rect rect = static_cast<const engine::RectTransform*>(bar->Pointer.get())->rect();
    return OnScreen(*bar->Pointer, {rect.x + rect.width / 2, rect.y + rect.height});
  }

  MultiplierBar* bar = nullptr;
};

TEST_F(MultiplierDialTest, AtEveryWholeDegreeThePointerStandsOnTheZoneThatItPays) {
  const std::vector<DrawnWedge> wedges = Wedges();
  ASSERT_FALSE(wedges.empty());
  bar->Pointer->gameObject()->SetActive(false);
  bar->transform()->Find("Hub")->gameObject()->SetActive(false);
  const desktop::PixelImage frame = Render();
  SaveScreenshot(frame, "multiplier_dial");

  int zoneChanges = 0;
  std::string previous;
  for (int degrees = 60; degrees >= -60; --degrees) {
    SCOPED_TRACE(std::to_string(degrees) + " degrees");
    const glm::vec2 tip = TipAt(static_cast<float>(degrees));
    const float paid = bar->GetResultMultiplier();
    // The wedge drawn last over the tip is the one the player sees there.
    const DrawnWedge* seen = nullptr;
    for (const DrawnWedge& wedge : wedges) {
      if (Inside(wedge, tip)) seen = &wedge;
    }
    ASSERT_NE(seen, nullptr) << "the tip stands on no zone";
    EXPECT_EQ(seen->label, MultiplierBar::ZoneText(paid));
    zoneChanges += !previous.empty() && previous != seen->label ? 1 : 0;
    previous = seen->label;

    // The pixels say the same a degree or more away from a change of zone and from the ends.
    TipAt(static_cast<float>(degrees - 1));
    const float before = bar->GetResultMultiplier();
    TipAt(static_cast<float>(degrees + 1));
    if (std::abs(degrees) < 60 && before == paid && bar->GetResultMultiplier() == paid) {
      EXPECT_TRUE(render_testing::ColorNear(At(frame, tip), seen->color));
    }
  }
  EXPECT_EQ(zoneChanges, 4) << "x2, x3, x5, x3, x2 from left to right";
}

}  // namespace
