/*
 * Runs tweens on UI components and a material, and checks that the targets end on the requested
 * values. The image takes a tint and a fill at the same time, and its rect a move, so tweens on
 * different properties must not disturb each other.
 */
#include <gtest/gtest.h>

#include "engine/rendering/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"

namespace {

using UiTweenTargetsTest = testing_support::EngineTest;

// The colour, fill and anchored-position tweens drive the real UI and material types.
TEST_F(UiTweenTargetsTest, ImagesTextsRectsAndMaterialsAnimate) {
  engine::GameObject* canvasObject = engine::GameObject::Create("canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  engine::GameObject* imageObject = engine::GameObject::Create("image", canvasObject->transform());
  auto* rect = imageObject->AddComponent<engine::RectTransform>();
  auto* image = imageObject->AddComponent<engine::Image>();
  auto* label = engine::GameObject::Create("label", canvasObject->transform())->AddComponent<engine::Text>();
  auto material = std::make_shared<engine::Material>();

  engine::Tweens::Tint(image, engine::Color::Red(), 0.5f);
  engine::Tweens::Opacity(label, 0.0f, 0.5f);
  engine::Tweens::Fill(image, 0.25f, 0.5f);
  engine::Tweens::MoveAnchored(rect, {30, -40}, 0.5f);
  engine::Tweens::Tint(material, engine::Color::Blue(), 0.5f);
  // Runs 0.1 s past the tweens' length, so they finish even if the frames don't add up to exactly
  // 0.5 s. Most checks below are exact and need the final value.
  driver.RunFor(0.6f);

  EXPECT_EQ(image->color(), engine::Color::Red());
  EXPECT_FLOAT_EQ(label->color().a, 0.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(30, -40));
  EXPECT_EQ(material->color(), engine::Color::Blue());
}

}  // namespace
