/*
 * A scripted finger drives the drag code through a running level, from picking a piece to dropping
 * or flicking it. World points are projected to the screen for the script, and the game maps the
 * finger back onto a drag plane at dragYOffset. Most checks read the MovementController's held
 * piece and the piece's body after the script has played out. The rest cover what happens to
 * pieces that leave the table or the view, and the ballistic velocity for a throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/screen/rect.h"
#include "engine/screen/screen.h"
#include "game/money/border.h"
#include "game/money/money_area.h"
#include "game/money/reward.h"
#include "game/movement/ballistic.h"
#include "game/movement/dragger.h"
#include "game/movement/movement_controller.h"
#include "tests/game/support/level_fixture.h"

namespace {

class DraggingTest : public game_testing::LevelTest {
 protected:
  // The pointer becomes the input source only after the level is started and the table cleared, so
  // each test begins with an empty table, one basket and an unused script.
  void SetUp() override {
    StartLevel([](Level& level) { level.bucketSpawnAmount = 1; });
    ClearTable();
    engine::Input::SetSource(pointer);
  }

  static glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world)); }

  // Steps only until the script runs out. Falling, settling or being thrown takes longer, so tests
  // add RunFor or RunUntil after it.
  void Play() {
    while (!pointer->finished()) Step();
  }

  // A bill lying still on the table.
  Money& RestingBill(float value = 10) {
    Money& bill = LooseMoney(value);
    // The bill needs time to settle, since tests project its position once and press there; a bill
    // still falling could have left that spot.
    driver.RunFor(1.0f);
    return bill;
  }

  MovementController& drag() { return *MovementController::Instance; }

  std::shared_ptr<engine::ScriptedPointer> pointer = std::make_shared<engine::ScriptedPointer>();
};

TEST_F(DraggingTest, APickedPieceFollowsTheFingerOnTheDragPlaneAndDropsWhereItIsLetGo) {
  std::vector<TutorialType> hints;
  Hooks().tutorial.complete.Install([&hints](TutorialType type) { hints.push_back(type); });
  Money& bill = RestingBill();
  pointer->Press(ScreenOf(bill.transform()->position()));
  Play();
  ASSERT_TRUE(drag().isHolding);
  EXPECT_EQ(drag().moneyBase.get(), &bill);
  EXPECT_EQ(hints, std::vector<TutorialType>{TutorialType::FirstMoneyThrow}) << "picking a bill completes its hint";

  // Keeps the basket's x and z and swaps its height for that of the drag plane. The finger's point
  // on that plane is then right over the basket.
  const glm::vec3 over = Basket().transform()->position() * glm::vec3(1, 0, 1) + glm::vec3(0, Dragger::Instance->dragYOffset, 0);
  // Holding still makes the last drag step nearly zero, so the release adds no flick that would
  // carry the bill past the basket.
  pointer->MoveTo(ScreenOf(over)).Hold(12);
  Play();
  EXPECT_NEAR(glm::length(bill.transform()->position() - over), 0.0f, 0.05f);
  pointer->Release();
  Play();
  EXPECT_FALSE(drag().isHolding);
  EXPECT_FALSE(drag().moneyBase);
  EXPECT_TRUE(driver.RunUntil([&bill] { return bill.isInside; }, 2.0f)) << "a still finger lets the bill fall straight in";
  EXPECT_EQ(Basket().payedValue, 10.0f);
}

TEST_F(DraggingTest, ATouchPicksAPieceInPlayAndOtherwiseMayTapTheCrackablePiggyBank) {
  engine::GameObject* piggy = engine::GameObject::Create("PiggyShard");
  piggy->transform()->SetPosition({-2.0f, 0.6f, -2.0f});
  piggy->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.8f));
  const glm::vec3 bare{1.5f, 0.12f, -1.5f};
  const struct {
    const char* what;
    GameState state;
    bool onPiece, onPiggy, canCrack;
    bool held;
    bool tapped;
  } cases[] = {
      {"a piece in play", GameState::idle, true, false, true, true, false},
      {"the bare table in play", GameState::idle, false, false, true, false, false},
      {"a piece after the level", GameState::end, true, false, false, false, false},
      {"the piggy bank after the level", GameState::end, false, true, true, false, true},
      {"the piggy bank that cannot crack", GameState::end, false, true, false, false, false},
  };
  Money& bill = RestingBill();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<engine::GameObject*> taps;
    // Both hooks are installed anew for each case because they capture this round's case and tap
    // list by reference.
    Hooks().piggyBank.canCrack.Install([&c] { return c.canCrack; });
    Hooks().piggyBank.crackTap.Install([&taps](engine::GameObject* hit) { taps.push_back(hit); });
    GamePlay().gameState = c.state;
    const glm::vec3 target = c.onPiece ? bill.transform()->position() : (c.onPiggy ? piggy->transform()->position() : bare);
    pointer->Press(ScreenOf(target));
    Play();
    EXPECT_EQ(drag().isHolding, c.held);
    // Compares two truth values: the held piece must be the bill exactly when the case expects a
    // hold.
    EXPECT_EQ(drag().moneyBase.get() == &bill, c.held);
    EXPECT_EQ(taps, c.tapped ? std::vector<engine::GameObject*>{piggy} : std::vector<engine::GameObject*>{});
    drag().ToggleMovementLock(true);
    pointer->Release();
    Play();
  }
}

TEST_F(DraggingTest, APieceIsPickedWhereverItLiesAndOneInABasketCanBeTakenOut) {
  const struct {
    const char* where;
    glm::vec3 at;
    bool inBasket;
  } cases[] = {
      {"behind the money area", {2.5f, 0.15f, 1.2f}, false},
      {"at the back edge of the basket holder", {3.6f, 0.55f, 3.9f}, false},
      {"inside a basket", {}, true},
  };
  // A price far above the bill's 5 keeps the basket unpaid, so the bill can still be taken out.
  SetPrice(Basket(), 100);
  for (const auto& c : cases) {
    LooseMoney(1, {-2.5f, 0.15f, -3.5f});  // so the level goes on while the bill is in the basket
    Money& bill = LooseMoney(5, c.at);
    if (c.inBasket) Drop(bill, Basket());
    driver.RunFor(1.0f);
    ASSERT_EQ(bill.isInside, c.inBasket) << c.where;
    pointer->Press(ScreenOf(bill.transform()->position()));
    Play();
    EXPECT_TRUE(drag().isHolding) << c.where;
    EXPECT_EQ(drag().moneyBase.get(), &bill) << c.where;
    // The finger carries the piece to an open spot and waits before letting go, so it drops there
    // without a flick. For the basket case this must also bring the paid value from 5 back to 0.
    pointer->MoveTo(ScreenOf({0.0f, Dragger::Instance->dragYOffset, -2.5f})).Hold(12).Release();
    Play();
    driver.RunFor(1.0f);
    EXPECT_FALSE(bill.isInside) << c.where;
    EXPECT_EQ(Basket().payedValue, 0.0f) << c.where;
    EXPECT_TRUE(Table().HasLooseMoney()) << c.where;
    ClearTable();
  }
}

// The expected forces are the step times 50, with the height counted in the length but left out of
// the result. A step of (0.06, 0.08, 0) is 0.1 long and gives 5, just enough to count, and its x
// part is 0.06 * 50 = 3. A step of (1.2, 1.6, 0) gives 100, of which x keeps 60.
TEST_F(DraggingTest, TheFlickFollowsTheLastDragStepWithinItsThresholds) {
  const struct {
    glm::vec3 step;
    glm::vec3 force;
  } cases[] = {
      {{1.9f, 0, 0}, {100, 0, 0}},        // 95 long: rescaled to 100, not 90
      {{0.098f, 0, 0}, {0, 0, 0}},        // 4.9: too small
      {{0.06f, 0.08f, 0}, {3, 0, 0}},     // 5 with the height counted, which is not applied
      {{1.2f, 1.6f, 0}, {60, 0, 0}},      // 100 with the height: rescaled, height dropped
      {{0, 0, -0.2f}, {0, 0, -10}},
  };
  for (const auto& c : cases) {
    // Both points are shifted by one on every axis, so the result must depend on their difference
    // and not on where the drag took place.
    const glm::vec3 force = MovementController::FlickForce(glm::vec3(1.0f), glm::vec3(1.0f) + c.step);
    EXPECT_NEAR(glm::length(force - c.force), 0.0f, 1e-3f) << c.step.x << " " << c.step.y << " " << c.step.z;
  }
}

TEST_F(DraggingTest, ALetGoMidMovementFlicksThePieceAlongTheTable) {
  Money& bill = RestingBill();
  const glm::vec3 start = bill.transform()->position();
  // The two moves share a height and differ only in z, so the last step points along z. The
  // release follows with no hold, which keeps that step as the flick.
  pointer->Press(ScreenOf(start)).MoveTo(ScreenOf(start + glm::vec3(0, 1, 0.5f))).MoveTo(ScreenOf(start + glm::vec3(0, 1, 1.5f)));
  pointer->Release();
  Play();
  // The velocity is read after two more steps, which let the physics turn the force into motion.
  Step(2);
  EXPECT_GT(bill.rb->velocity().z, 0.5f);
  EXPECT_NEAR(bill.rb->velocity().x, 0.0f, 0.2f);
}

TEST_F(DraggingTest, TheDragPointIsClampedToTheTableCorners) {
  const Dragger& dragger = *Dragger::Instance;
  // The point lies beyond the right corner in x only. Each axis is clamped by itself, so z must
  // still follow the finger; the second point tests the same with the axes swapped.
  const glm::vec3 point = dragger.GetPoint(ScreenOf({10.0f, dragger.dragYOffset, 0.0f}));
  EXPECT_FLOAT_EQ(point.x, dragger.upRight->position().x);
  EXPECT_NEAR(point.z, 0.0f, 1e-3f) << "z follows the finger";
  EXPECT_EQ(point.y, dragger.dragYOffset);
  const glm::vec3 near = dragger.GetPoint(ScreenOf({-1.0f, dragger.dragYOffset, -20.0f}));
  EXPECT_FLOAT_EQ(near.z, dragger.downLeft->position().z);
  EXPECT_NEAR(near.x, -1.0f, 1e-3f);
}

TEST_F(DraggingTest, LeavingPlayLetsGoOfTheHeldPiece) {
  Money& bill = RestingBill();
  pointer->Press(ScreenOf(bill.transform()->position()));
  Play();
  ASSERT_TRUE(drag().isHolding);
  // Changing the state must release the piece at once, with no step in between, and clear both the
  // money and its body.
  GamePlay().ChangeGameState(GameState::start);
  EXPECT_FALSE(drag().isHolding);
  EXPECT_FALSE(drag().moneyBase);
  EXPECT_FALSE(drag().rb);
  GamePlay().ChangeGameState(GameState::idle);
  // Play has resumed and the finger was never lifted, yet its movement must not pick the bill up
  // again. A new press is needed for that.
  pointer->MoveTo(ScreenOf({0, 1, 0})).Release();
  Play();
  EXPECT_GT(glm::distance(bill.transform()->position(), glm::vec3(0, 1, 0)), 1.0f) << "a piece let go is not dragged";
}

TEST_F(DraggingTest, TheRimThrowsBackWhatTouchesItExceptThePieceInTheFinger) {
  Money& bill = RestingBill();
  pointer->Press(ScreenOf(bill.transform()->position()));
  Play();
  // The rim is called directly, without a collision. The same call is repeated after the release,
  // so being held is the only thing that can explain the difference.
  Border::ThrowIt(&bill, nullptr);
  EXPECT_LT(glm::length(bill.rb->velocity()), 1e-3f) << "a held bill is not thrown back";
  pointer->Release();
  Play();
  Border::ThrowIt(&bill, nullptr);
  EXPECT_GT(glm::length(bill.rb->velocity()), 0.5f);

  // A pickup held by its paying part is thrown back through its reward part.
  engine::GameObject* gold = engine::Instantiate(engine::Template("Models/Inventory/GoldBar"), nullptr, kTableSpot,
                                                 glm::quat(1, 0, 0, 0));
  driver.RunFor(1.0f);
  pointer->Press(ScreenOf(gold->transform()->position()));
  Play();
  // The next check means something only if the finger holds the gold bar by its Money component,
  // so the test stops here otherwise.
  ASSERT_EQ(drag().moneyBase.get(), gold->GetComponent<Money>());
  Border::ThrowIt(gold->GetComponent<Money>(), gold->GetComponent<Reward>());
  EXPECT_GT(glm::length(gold->GetComponent<Reward>()->rb->velocity()), 0.5f);
  pointer->Release();
  Play();

  // A bill that lands beyond the table's edge comes back onto the money area.
  Money& stray = LooseMoney(5, {4.7f, 0.5f, -3.0f});
  driver.RunFor(2.0f);
  const glm::vec3 low = MoneyArea::Instance->moneyAreaLeftDown->position();
  const glm::vec3 high = MoneyArea::Instance->moneyAreaRightUp->position();
  const glm::vec3 at = stray.transform()->position();
  // The bounds are half a unit wider than the money area on each side, as the bill may roll a
  // little after it lands.
  EXPECT_TRUE(at.x > low.x - 0.5f && at.x < high.x + 0.5f && at.z > low.z - 0.5f && at.z < high.z + 0.5f)
      << at.x << " " << at.z;
}

TEST_F(DraggingTest, APieceComingToRestOutOfThePhonesViewIsThrownBackIntoIt) {
  const auto inView = [](glm::vec2 point) {
    return engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()))
        .Contains(point);
  };
  const glm::vec3 outOfSight[] = {{3.9f, 0.15f, -4.4f}, {-3.95f, 0.15f, -2.0f}, {1.0f, 0.15f, -6.2f}, {-4.4f, 0.15f, 0.5f}};
  for (const glm::vec3& spot : outOfSight) {
    // Confirms that the spot really is outside the screen. Otherwise the later check would pass
    // even if the bill were never thrown back.
    ASSERT_FALSE(inView(ScreenOf(spot))) << spot.x << " " << spot.z << " is in view";
    Money& bill = LooseMoney(5, spot);
    // Three seconds cover the fall, the rest and the flight back into view.
    driver.RunFor(3.0f);
    EXPECT_TRUE(inView(ScreenOf(bill.transform()->position()))) << spot.x << " " << spot.z;
    ClearTable();
  }
}

TEST_F(DraggingTest, ABallisticThrowLandsOnItsTargetAndAppliesOnlyAFiniteVelocity) {
  const float g = glm::length(engine::Physics::gravity());
  for (const glm::vec3 target : {glm::vec3(5, 0, 0), glm::vec3(-2, 0, 3), glm::vec3(0.3f, 0, -0.1f)}) {
    const glm::vec3 v = Ballistic::BallisticVelocity(target, glm::vec3(0.0f), 30);
    const float across = glm::length(glm::vec2(v.x, v.z));
    // The flight time is the horizontal distance over the horizontal speed. Origin and target
    // share a height, so the rise v.y * t must equal the drop g * t * t / 2 at that time. For a
    // target 5 away at 30 degrees, the squared speed is 5g / sin 60, about 5.77g.
    const float t = glm::length(glm::vec2(target.x, target.z)) / across;
    EXPECT_NEAR(v.y * t - g * t * t / 2, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::degrees(std::atan2(v.y, across)), 30.0f, 1e-3f);
  }
  EXPECT_EQ(Ballistic::BallisticVelocity({0, 2, 0}, glm::vec3(0.0f), 30), glm::vec3(0.0f)) << "straight above";

  Money& bill = RestingBill();
  // Starts from a velocity other than zero, so that a throw that was ignored can be told from one
  // that set zero.
  bill.rb->SetVelocity({0.5f, 0, 0});
  const glm::vec3 before = bill.rb->velocity();
  Ballistic::Throw(*bill.rb, {0, 10, 0}, {1, 0, 0}, 30);  // far below at a low angle: no number
  Ballistic::Throw(*bill.rb, {0, 0, 0}, {1, 0, 0}, 0);    // flat: no finite speed
  // No step runs between the throws and this check, so exact equality is fair. It also fails if a
  // NaN got through, since NaN equals nothing.
  EXPECT_EQ(bill.rb->velocity(), before);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
