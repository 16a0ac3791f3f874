/*
 * Drives the tween shortcuts for colour, opacity, fill and anchored position against small fake
 * targets, and checks the values they write. The fakes only store what the setters receive, so a
 * test can read the result straight from a field. Later tests check lifetime: a tween ends when
 * its shared material or its component goes, and can be killed through the material or the game
 * object. A frame lasts 0.125 seconds here, which is where the times in the traces come from.
 */
#include <memory>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

using engine::Axis;
using engine::Color;
using engine::Ease;
using engine::LogType;
using engine::Tween;
using engine::Tweens;

namespace {

// Stand-ins with the methods of the UI and rendering types the shortcuts are written for.
struct FakeImage {
  Color tint = Color::White();
  float fill = 1;
  Color color() const { return tint; }
  void SetColor(Color c) { tint = c; }
  float fillAmount() const { return fill; }
  void SetFillAmount(float f) { fill = f; }
};

struct FakeRect {
  glm::vec2 anchored{0, 0};
  glm::vec2 anchoredPosition() const { return anchored; }
  void SetAnchoredPosition(glm::vec2 p) { anchored = p; }
};

struct FakeMaterial {
  Color tint = Color::Black();
  Color color() const { return tint; }
  void SetColor(Color c) { tint = c; }
};

// Derives from Behaviour so that it can be added to a game object, which the plain fakes above
// cannot.
struct ImageBehaviour : engine::Behaviour {
  Color tint = Color::White();
  Color color() const { return tint; }
  void SetColor(Color c) { tint = c; }
};

// These checks run at compile time: a target is a raw or shared pointer to a type with the
// matching getter and setter.
static_assert(engine::ColorTarget<FakeImage*> && engine::ColorTarget<std::shared_ptr<FakeMaterial>>);
static_assert(engine::FillTarget<FakeImage*> && !engine::FillTarget<FakeMaterial*>);
static_assert(engine::AnchoredTarget<FakeRect*> && !engine::AnchoredTarget<FakeImage*>);
// A plain value is not a target, and neither is a pointer to a type without the colour methods.
static_assert(!engine::ColorTarget<FakeImage> && !engine::ColorTarget<int*>);

using AppearanceTweenTest = TweenTest;

TEST_F(AppearanceTweenTest, TintOpacityAndFillBlendTheImage) {
  FakeImage image;
  Tweens::Tint(&image, Color(0, 0, 1, 1), 1).WithEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(image.tint, Color(0, 0, 1, 1));

  Tweens::Opacity(&image, 0, 1).WithEase(Ease::Linear);
  Tweens::Fill(&image, 0.25f, 1).WithEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(image.tint, Color(0, 0, 1, 0.5f));  // the colour stays, only alpha moves
  // Fill goes from 1 to 0.25, so halfway is 1 - 0.75 / 2 = 0.625.
  EXPECT_FLOAT_EQ(image.fill, 0.625f);
  Run(0.5f);
  EXPECT_EQ(image.tint, Color(0, 0, 1, 0));
  EXPECT_FLOAT_EQ(image.fill, 0.25f);
}

TEST_F(AppearanceTweenTest, AnchoredPositionMovesWholeOrOneAxisAtATime) {
  FakeRect rect;
  Tweens::MoveAnchored(&rect, {100, 50}, 1).WithEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(rect.anchored, glm::vec2(100, 50));

  Tweens::MoveAnchoredAxis(&rect, Axis::X, 0, 1).WithEase(Ease::Linear);
  Tweens::MoveAnchoredAxis(&rect, Axis::Y, 150, 1).WithEase(Ease::Linear);
  Run(0.5f);
  // Two tweens share one property, each changing its own axis: X is halfway from 100 to 0 and Y
  // halfway from 50 to 150. If either wrote the whole vector, it would undo the other.
  EXPECT_EQ(rect.anchored, glm::vec2(50, 100));
  Run(0.5f);
  EXPECT_EQ(rect.anchored, glm::vec2(0, 150));

  EXPECT_FALSE(Tweens::MoveAnchoredAxis(&rect, Axis::Z, 1, 1).IsActive());
  EXPECT_FALSE(Tweens::Fill(static_cast<FakeImage*>(nullptr), 1, 1).IsActive());
  // One error for the Z axis, which an anchored position lacks, and one for the null image.
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(AppearanceTweenTest, AMaterialTweenEndsWhenTheLastOwnerLetsTheMaterialGo) {
  auto material = std::make_shared<FakeMaterial>();
  Tween tint = Tweens::Tint(material, Color::White(), 1).WhenKilled(Note("kill")).WhenCompleted(Note("complete"));
  Run(0.25f);
  const Color seen = material->tint;
  EXPECT_NE(seen, Color::Black());
  // This is the last owner, since the tween does not keep the material alive.
  material.reset();
  Step();
  // The frame after 0.25 notices the loss. The tween is killed there and "complete" is not noted.
  EXPECT_EQ(trace, (std::vector<std::string>{"kill@0.375"}));
  EXPECT_FALSE(tint.IsActive());

  auto other = std::make_shared<FakeMaterial>();
  Tween second = Tweens::Tint(other, Color::White(), 1);
  EXPECT_EQ(Tweens::Kill(other), 1);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(AppearanceTweenTest, AComponentTargetAnswersToItsGameObjectAndDiesWithIt) {
  auto* image = object->AddComponent<ImageBehaviour>();
  Tween first = Tweens::Tint(image, Color::Red(), 1);
  // The tween targets the component, yet killing by its game object finds it.
  EXPECT_EQ(Tweens::Kill(object), 1);
  EXPECT_FALSE(first.IsActive());

  Tween second = Tweens::Opacity(image, 0, 1);
  engine::Destroy(image);
  Run(0.5f);
  EXPECT_FALSE(second.IsActive());
}

}  // namespace
