/*
 * Exercises the small helper functions for text, floats, lists, rectangles, transforms and
 * coordinate conversion, mostly by comparing results with values worked out by hand. The text and
 * float tests run as plain tests, while the others use the engine fixture, which supplies the
 * objects and the log that some of them need. Random helpers are checked by properties that hold
 * for any draw, such as staying in range or keeping the same elements. Boundary inputs show
 * whether a limit itself counts and what empty or malformed input does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/tools/extentions/conversion_extentions.h"
#include "game/tools/extentions/float_extensions.h"
#include "game/tools/extentions/list_extentions.h"
#include "game/tools/extentions/rect_extensions.h"
#include "game/tools/extentions/string_extensions.h"
#include "game/tools/extentions/transform_extensions.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace FeskTools::Extentions;

TEST(StringExtensionsTest, OrdinalSuffixes) {
  const struct {
    int number;
    const char* text;
  } cases[] = {{1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},    {11, "11th"}, {12, "12th"},
               {13, "13th"},   {21, "21st"},   {22, "22nd"}, {103, "103rd"}, {111, "111th"}, {112, "112th"},
               {1013, "1013th"}, {0, "0th"},   {-1, "-1st"}};
  // The result holds the number as well as the suffix. The last digit picks the suffix unless the
  // last two are 11 to 13, so 21 gives "21st" but 111 gives "111th"; a minus sign does not affect
  // the choice.
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::GetOrdinalSuffix(c.number), c.text) << c.number;
}

TEST(StringExtensionsTest, DiacriticsAreDroppedAndTheDotlessIBecomesI) {
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {"Çağrı Şahin", "Cagri Sahin"}, {"Ångström", "Angstrom"}, {"naïve café", "naive cafe"},
      {"İstanbul", "Istanbul"},       {"Straße", "Straße"},     {"", ""},
      {"東京", "東京"},
  };
  // The dotless i carries no mark that could be stripped, so it needs a mapping of its own. "ß" is
  // a letter without a diacritic and stays as it is, as do the Japanese characters.
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::RemoveDiacritics(c.text), c.plain) << c.text;
}

TEST(FloatExtensionsTest, ComparisonsUseTheSmallestFloat) {
  EXPECT_TRUE(FloatExtensions::EqualTo(0.5f, 0.5f));
  // Floats just above 1 are about 1.19e-7 apart, so this sum rounds to the very next float. Even a
  // tolerance of 1e-6 would call the two equal.
  EXPECT_FALSE(FloatExtensions::EqualTo(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(FloatExtensions::GreaterThan(1.0f + 1e-7f, 1.0f));
  EXPECT_FALSE(FloatExtensions::GreaterThan(1.0f, 1.0f));
  EXPECT_TRUE(FloatExtensions::LessThan(1.0f, 1.0f)) << "equal values count as less";
  EXPECT_FALSE(FloatExtensions::LessThan(2.0f, 1.0f));
}

using ListExtentionsTest = testing_support::EngineTest;

TEST_F(ListExtentionsTest, ShuffleReturnsANewOrderAndLeavesTheListAlone) {
  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[static_cast<std::size_t>(i)] = i;
  const std::vector<int> original = list;
  const std::vector<int> shuffled = ListExtentions::Shuffle(list);
  EXPECT_EQ(list, original);
  // A shuffle may return the original order, but with 20 distinct items the chance is one in 20
  // factorial.
  EXPECT_NE(shuffled, original);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
}

TEST_F(ListExtentionsTest, ShuffleIntReturnsThePermutationItApplied) {
  std::vector<std::string> list = {"a", "b", "c", "d", "e", "f"};
  const std::vector<std::string> original = list;
  // Shuffles the list in place, unlike Shuffle. Entry i of the result is the old index of the item
  // now at i: if order[0] is 3, list[0] is "d".
  const std::vector<int> order = ListExtentions::ShuffleInt(list);
  ASSERT_EQ(order.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], original[static_cast<std::size_t>(order[i])]);

  std::vector<std::string> again = original;
  // Replaying the order on an untouched copy gives the same arrangement, so a stored order can be
  // applied to a second list of equal length.
  ListExtentions::ShuffleWithGivenArray(again, order);
  EXPECT_EQ(again, list);
  // The length is right here, but 0 appears twice and 5 is absent, so it is no permutation; the
  // next order is too short.
  EXPECT_THROW(ListExtentions::ShuffleWithGivenArray(again, {0, 0, 1, 2, 3, 4}), std::invalid_argument);
  EXPECT_THROW(ListExtentions::ShuffleWithGivenArray(again, {0, 1}), std::invalid_argument);
}

TEST_F(ListExtentionsTest, RandomAndLastItems) {
  const std::vector<int> list = {4, 8, 15};
  // The pick is random, so it is repeated; each result has to be one of the list's items.
  for (int i = 0; i < 30; ++i) EXPECT_NE(std::ranges::find(list, ListExtentions::RandomItem(list)), list.end());
  EXPECT_EQ(ListExtentions::LastItem(list), 15);
  EXPECT_THROW(ListExtentions::RandomItem(std::vector<int>{}), std::out_of_range);
  EXPECT_THROW(ListExtentions::LastItem(std::vector<int>{}), std::out_of_range);
}

TEST_F(ListExtentionsTest, RandomPointsStayInTheRect) {
  // Position and then size: x runs from -2 to 2 and y from 3 to 4.
  const engine::Rect rect(-2, 3, 4, 1);
  for (int i = 0; i < 50; ++i) {
    const glm::vec2 p = RectExtensions::GetRandomPointInRect(rect);
    EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= 3 && p.y <= 4) << p.x << ", " << p.y;
  }
}

using TransformExtensionsTest = testing_support::EngineTest;

TEST_F(TransformExtensionsTest, LookingAtComparesTheAngleToTheTarget) {
  // A new object sits at the origin and looks along positive z, so the angles below are measured
  // from that axis.
  engine::Transform* t = engine::GameObject::Create("Eye")->transform();
  EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(*t, {0, 0, 5}, 1));
  // The angle is atan(1/5), about 11.3 degrees, which is inside 15. The target (5, 0, 5) lies at
  // 45 degrees, between the limits 44 and 46 tried next.
  EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(*t, {1, 0, 5}, 15));
  EXPECT_FALSE(TransformExtensions::IsTransformLookingAt(*t, {5, 0, 5}, 44));
  EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(*t, {5, 0, 5}, 46));
  // The target is the object's own position. The angle has to be strictly below the limit, so 0
  // fails against 0 and passes against 0.1.
  EXPECT_FALSE(TransformExtensions::IsTransformLookingAt(*t, {0, 0, 0}, 0)) << "no direction: the angle is 0";
  EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(*t, {0, 0, 0}, 0.1f));
}

TEST_F(TransformExtensionsTest, Conversions) {
  const glm::vec2 turned = ConversionExtentions::Rotate({1, 0}, 90);
  // Compared with a tolerance because the cosine of 90 degrees in radians does not come out as
  // exactly 0. A positive angle turns counter-clockwise, from the x axis to the y axis.
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, 1, 1e-6);
  // (1, -1, 0) is the first point minus the second; the cross product comes to (0, 0, -1).
  EXPECT_EQ(ConversionExtentions::Right({1, 0, 0}, {0, 1, 0}), glm::cross(glm::vec3(0, 1, 0), glm::vec3(1, -1, 0)));
  EXPECT_EQ(ConversionExtentions::XZ({1, 2, 3}), glm::vec2(1, 3));
  EXPECT_EQ(ConversionExtentions::X_Z({1, 3}, 7), glm::vec3(1, 7, 3));
  // The points are about 1.414 apart, and a limit of exactly that distance no longer counts as
  // near.
  EXPECT_TRUE(ConversionExtentions::DistanceCheck({0, 0, 0}, {1, 1, 0}, 1.5f));
  EXPECT_FALSE(ConversionExtentions::DistanceCheck({0, 0, 0}, {1, 1, 0}, std::sqrt(2.0f)));
}

TEST_F(TransformExtensionsTest, ScreenPointsMapOntoACameraCanvasOnly) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  // The canvas is not in camera mode yet, so the call returns zero and logs one error instead of
  // throwing.
  EXPECT_EQ(ConversionExtentions::ScreenToCanvasPosition({10, 10}, *canvas), glm::vec2(0, 0));
  EXPECT_EQ(log.Count(engine::LogType::Error, ConversionExtentions::kUnsupportedRenderMode), 1);

  canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  // Runs after the mode and camera are set and before the size is read, so both the size and the
  // mapping use the new setup.
  canvas->Refresh();
  const glm::vec2 size = canvas->rectTransform()->rect().size();
  const glm::vec2 p = ConversionExtentions::ScreenToCanvasPosition({810, 480}, *canvas);
  // The numbers fit a 1080 by 1920 screen with the canvas origin at its centre: 810 / 1080 - 0.5 =
  // 0.25 and 480 / 1920 - 0.5 = -0.25.
  EXPECT_NEAR(p.x, 0.25f * size.x, 1e-3);
  EXPECT_NEAR(p.y, -0.25f * size.y, 1e-3);
}

}  // namespace
