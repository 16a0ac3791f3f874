/*
 * Rubs cells off a grid with a round brush and checks the erased share, the mask and the reports
 * sent when the share changes. The fixture lays 20 by 10 cells over a rectangle from (-1, 0) to
 * (1, 1) and collects the reported shares in a vector that the tests compare with the surface's
 * own state.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/rendering/erase_surface.h"
#include "tests/support/engine_fixture.h"

using engine::EraseSurface;

namespace {

class EraseSurfaceTest : public testing_support::EngineTest {
 protected:
  EraseSurfaceTest() {
    surface = engine::GameObject::Create("ScratchCard")->AddComponent<EraseSurface>();
    surface->SetRect({-1, 0}, {2, 1});
    surface->SetResolution(20, 10);
    surface->SetBrushRadius(0.12f);
    // Subscribing after the setup calls keeps whatever they might report out of the list, so the
    // first entry belongs to the test's first stroke.
    subscription = surface->erasedShareChanged().Subscribe([this](float share) { reported.push_back(share); });
  }

  EraseSurface* surface = nullptr;
  std::vector<float> reported;
  engine::Subscription subscription;
};

TEST_F(EraseSurfaceTest, RubbingTheWholeCardGrowsTheShareToOneAndResetCoversItAgain) {
  // Cells are 0.1 wide; the brush covers the four centres around (0, 0.5).
  surface->EraseAt({0, 0.5f});
  EXPECT_FLOAT_EQ(surface->erasedShare(), 4.0f / 200.0f);
  // Cell (9, 4) has its centre at (-0.05, 0.45), about 0.07 from the brush. The centre of (11, 5)
  // is at (0.15, 0.55), about 0.16 away and outside the 0.12 radius.
  EXPECT_TRUE(surface->IsErased(9, 4));
  EXPECT_TRUE(surface->IsErased(10, 5));
  EXPECT_FALSE(surface->IsErased(11, 5));
  EXPECT_EQ(reported, std::vector<float>{0.02f});

  // The same place again changes nothing and reports nothing.
  surface->EraseAt({0, 0.5f});
  EXPECT_EQ(reported.size(), 1u);

  // Ten strokes run along the row centres, 0.05 to 0.95, and overshoot both sides so the end
  // columns are covered too.
  for (float y = 0.05f; y < 1.0f; y += 0.1f) surface->EraseStroke({-1.5f, y}, {1.5f, y});
  EXPECT_FLOAT_EQ(surface->erasedShare(), 1.0f);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_FLOAT_EQ(reported.back(), 1.0f);
  EXPECT_EQ(std::count(surface->mask().begin(), surface->mask().end(), 1), 200);

  surface->Reset();
  EXPECT_FLOAT_EQ(surface->erasedShare(), 0.0f);
  EXPECT_FALSE(surface->IsErased(10, 5));
  EXPECT_FLOAT_EQ(reported.back(), 0.0f);
  const auto count = reported.size();
  // The card is covered already, so a second reset changes no share and sends no report.
  surface->Reset();
  EXPECT_EQ(reported.size(), count);
}

TEST_F(EraseSurfaceTest, AStrokeErasesAlongItsLineAndNothingOutsideTheCard) {
  // The stroke joins the centres of two opposite corner cells. At x = 0.05 it passes y = 0.52,
  // close enough to clear cell (10, 5), while the other two corners stay far from it.
  surface->EraseStroke({-0.95f, 0.05f}, {0.95f, 0.95f});
  EXPECT_TRUE(surface->IsErased(0, 0));
  EXPECT_TRUE(surface->IsErased(19, 9));
  EXPECT_TRUE(surface->IsErased(10, 5));
  EXPECT_FALSE(surface->IsErased(0, 9));
  EXPECT_FALSE(surface->IsErased(19, 0));

  const float share = surface->erasedShare();
  const auto count = reported.size();
  surface->EraseAt({5, 5});
  // Coordinates this large do not fit an int cell index, yet the call must leave the surface
  // unchanged.
  surface->EraseAt({-1e30f, 1e30f});
  surface->EraseStroke({3, -2}, {3, 4});
  EXPECT_EQ(surface->erasedShare(), share);
  EXPECT_EQ(reported.size(), count);
  // Indices just past either end of the 0 to 19 columns read as not erased.
  EXPECT_FALSE(surface->IsErased(-1, 0));
  EXPECT_FALSE(surface->IsErased(20, 0));
}

TEST_F(EraseSurfaceTest, ANewRectangleOrGridStartsOverAndBadSizesAreRefused) {
  surface->EraseAt({0, 0.5f});
  surface->SetResolution(4, 4);
  EXPECT_FLOAT_EQ(surface->erasedShare(), 0.0f);
  // The mask holds one entry a cell, so it follows the new 4 by 4 grid.
  EXPECT_EQ(surface->mask().size(), 16u);
  EXPECT_THROW(surface->SetResolution(0, 4), std::invalid_argument);
  EXPECT_THROW(surface->SetRect({0, 0}, {1, 0}), std::invalid_argument);
}

}  // namespace
