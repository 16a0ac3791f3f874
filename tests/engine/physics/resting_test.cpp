/*
 * Lets thin pieces fall asleep on a table, then disturbs them and checks which ones wake, which
 * stay asleep and that sleepers do not move at all. Each test first runs the simulation until its
 * pieces sleep, records a position and only then acts. Positions of sleeping pieces are compared
 * exactly, without a tolerance, because even a tiny drift would show that they are still being
 * simulated. Tests that loop over cases destroy every rigidbody between rounds and keep the table,
 * which has none.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

using engine::Rigidbody;

namespace {

const glm::vec3 kNote{0.6f, 0.02f, 0.3f};

class RestingTest : public physics_testing::PhysicsTest {
 protected:
  // Notes dropped in a loose, criss-crossed stack, as money lands on the table.
  std::vector<Rigidbody*> DropPile(int count) {
    std::vector<Rigidbody*> notes;
    for (int i = 0; i < count; ++i) {
      // Centres are 0.04 apart in height, twice a note's thickness, so no two notes overlap at the
      // start. The remainders shift them sideways in a pattern that repeats after six.
      const glm::vec3 at(0.1f * float(i % 3), 0.05f + 0.04f * float(i), 0.05f * float(i % 2));
      Rigidbody* note = Box("note " + std::to_string(i), at, kNote);
      // Turns each note 37 degrees further, wrapped at 180: note 4 gets 148 and note 5 gets 5.
      note->transform()->SetEulerAngles({0, float(i * 37 % 180), 0});
      note->SetInertiaScale(8);
      notes.push_back(note);
    }
    return notes;
  }

  static bool AllAsleep(const std::vector<Rigidbody*>& bodies) {
    // True for an empty list, so callers must pass the bodies they mean to wait for.
    for (const Rigidbody* body : bodies) {
      if (!body->IsSleeping()) return false;
    }
    return true;
  }

  static std::vector<glm::vec3> Positions(const std::vector<Rigidbody*>& bodies) {
    std::vector<glm::vec3> positions;
    for (const Rigidbody* body : bodies) positions.push_back(body->transform()->position());
    return positions;
  }
};

TEST_F(RestingTest, APileOfThinPiecesFallsAsleepAndStaysPut) {
  Table();
  const std::vector<Rigidbody*> pile = DropPile(12);
  EXPECT_TRUE(driver.RunUntil([&] { return AllAsleep(pile); }, 10.0f)) << "the pile never came to rest";
  const std::vector<glm::vec3> rest = Positions(pile);
  Steps(200);
  EXPECT_TRUE(AllAsleep(pile));
  // Exact equality on purpose: a sleeping pile may not creep by even the last bit.
  EXPECT_EQ(Positions(pile), rest);
}

TEST_F(RestingTest, ASleepingPieceWakesWhenTouchedHitOrLyingOnOrUnderAMovedPiece) {
  Table();
  // Each case disturbs the pair in one way and names the piece that must wake. Where one piece is
  // moved through its transform, the other is checked, so waking has to pass between them.
  const struct {
    const char* name;
    bool upperWakes;  // else the lower piece must wake
    std::function<void(Rigidbody& lower, Rigidbody& upper)> disturb;
  } cases[] = {
      {"pushed", false, [](Rigidbody& lower, Rigidbody&) { lower.AddForce({0, 0, 1}, engine::ForceMode::VelocityChange); }},
      {"hit by a falling piece", true,
       [this](Rigidbody&, Rigidbody& upper) {
         // Starts 0.5 above the upper piece at speed 3, which covers more than that gap in the ten
         // steps that follow.
         Box("falling", upper.transform()->position() + glm::vec3(0, 0.5f, 0), kNote)->SetVelocity({0, -3, 0});
       }},
      {"the piece above it picked up", false,
       [](Rigidbody&, Rigidbody& upper) { upper.transform()->Translate({0, 1, 0}, engine::Space::World); }},
      {"the piece below it dragged away", true,
       [](Rigidbody& lower, Rigidbody&) { lower.transform()->Translate({2, 0, 0}, engine::Space::World); }},
      {"the piece below it pushed away", true,
       [](Rigidbody& lower, Rigidbody&) { lower.AddForce({3, 0, 0}, engine::ForceMode::VelocityChange); }},
      {"struck by a moving kinematic body", false,
       [this](Rigidbody& lower, Rigidbody&) {
         // Centred 0.05 above the lower piece and 0.1 high, the pusher reaches down to that
         // piece's middle.
         const glm::vec3 at = lower.transform()->position() + glm::vec3(0, 0.05f, 0);
         // Starts one unit to the side, where its edge at -0.85 is clear of the piece's edge at
         // -0.3, so contact comes from the move and not from being created there.
         Rigidbody* pusher = Box("pusher", at - glm::vec3(1, 0, 0), {0.3f, 0.1f, 0.3f});
         pusher->SetIsKinematic(true);
         pusher->MovePosition(at);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* lower = Box("lower", {0, 0.011f, 0}, kNote);
    Rigidbody* upper = Box("upper", {0, 0.032f, 0}, kNote);
    // Both must sleep first, or the check for waking below would pass without any disturbance.
    ASSERT_TRUE(driver.RunUntil([&] { return lower->IsSleeping() && upper->IsSleeping(); }, 5.0f));
    const glm::vec3 held = lower->transform()->position();
    Steps(20);
    EXPECT_EQ(lower->transform()->position(), held) << "a piece at rest moved";
    c.disturb(*lower, *upper);
    Steps(10);
    EXPECT_FALSE((c.upperWakes ? upper : lower)->IsSleeping());
    // Clears the pair and whatever the case added, so the next round starts with only the table.
    for (auto* go : engine::FindObjectsOfType<Rigidbody>()) engine::DestroyImmediate(go->gameObject());
  }
}

// Each piece sleeps on its own: one that is kept awake does not keep the piece under it awake.
TEST_F(RestingTest, APieceComesToRestWhileAPieceOnItIsKeptAwake) {
  Table();
  Rigidbody* lower = Box("lower", {0, 0.011f, 0}, kNote);
  Rigidbody* upper = Box("upper", {0, 0.032f, 0}, kNote);
  auto keepUpperAwake = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      // Woken before each step, so the upper piece never gets to sleep through one.
      upper->WakeUp();
      Steps(1);
    }
  };
  keepUpperAwake(100);
  EXPECT_TRUE(lower->IsSleeping());
  EXPECT_FALSE(upper->IsSleeping());
  const glm::vec3 held = lower->transform()->position();
  keepUpperAwake(50);
  EXPECT_EQ(lower->transform()->position(), held);
}

// A pile and a piece apart lie on one long plank, all touching: a blow on the pile wakes the
// pile through to its bottom, while the far end of the plank, out of the blow's reach, sleeps on.
TEST_F(RestingTest, ABlowWakesThePileItStrikesButNotAPieceFarAlongWhatItTouches) {
  Table();
  // The plank reaches from x = -0.5 to 3.5 with its top at 0.1. The pile stands near x = 0 and the
  // other note at 3.2, so the plank is their only link besides the table.
  Rigidbody* plank = Box("plank", {1.5f, 0.05f, 0}, {4.0f, 0.1f, 0.6f});
  plank->SetMass(4);
  std::vector<Rigidbody*> pile = DropPile(5);
  // Raises the pile by the plank's thickness, since DropPile places notes as if they fell straight
  // onto the table.
  for (Rigidbody* note : pile) note->transform()->Translate({0, 0.1f, 0}, engine::Space::World);
  Rigidbody* apart = Box("apart", {3.2f, 0.111f, 0}, kNote);
  std::vector<Rigidbody*> all = pile;
  all.push_back(plank);
  all.push_back(apart);
  ASSERT_TRUE(driver.RunUntil([&] { return AllAsleep(all); }, 10.0f));
  const glm::vec3 held = apart->transform()->position();

  // The last note dropped is the top of the pile, so the blow has to pass through all the others
  // to reach the bottom one.
  Rigidbody* falling = Box("falling", pile.back()->transform()->position() + glm::vec3(0, 0.5f, 0), kNote);
  falling->SetVelocity({0, -3, 0});
  Steps(12);
  for (const Rigidbody* note : pile) EXPECT_FALSE(note->IsSleeping()) << note->gameObject()->name();
  EXPECT_TRUE(apart->IsSleeping());
  EXPECT_EQ(apart->transform()->position(), held);
}

// A resting body is held without mass; a push that depends on its mass must still act in full.
TEST_F(RestingTest, ARestingBodyTakesAPushAsAnAwakeOneDoes) {
  Table();
  const struct {
    const char* name;
    std::function<void(Rigidbody&)> push;
  } pushes[] = {
      {"an impulse", [](Rigidbody& body) { body.AddForce({0, 0, 2}, engine::ForceMode::Impulse); }},
      {"a torque impulse", [](Rigidbody& body) { body.AddTorque({0, 0.01f, 0}, engine::ForceMode::Impulse); }},
  };
  for (const auto& p : pushes) {
    SCOPED_TRACE(p.name);
    // Two equal notes, far enough apart not to touch. Both fall asleep first, so they differ only
    // in that one is woken before the push.
    Rigidbody* resting = Box("resting", {-2, 0.011f, 0}, kNote);
    Rigidbody* awake = Box("awake", {2, 0.011f, 0}, kNote);
    ASSERT_TRUE(driver.RunUntil([&] { return resting->IsSleeping() && awake->IsSleeping(); }, 5.0f));
    awake->WakeUp();
    p.push(*resting);
    p.push(*awake);
    // Guards the comparisons below, which would also hold if neither push had done anything.
    EXPECT_NE(awake->velocity() + awake->angularVelocity(), glm::vec3(0.0f));
    // Read before any step, so the impulse must change the velocity of a sleeping body at once, by
    // the same amount as for the awake one.
    EXPECT_EQ(resting->velocity(), awake->velocity());
    EXPECT_EQ(resting->angularVelocity(), awake->angularVelocity());
    for (auto* go : engine::FindObjectsOfType<Rigidbody>()) engine::DestroyImmediate(go->gameObject());
  }
}

}  // namespace
