/*
 * Moves rigidbodies by gravity, forces, impulses, explosions, drag, constraints and direct changes
 * to their transforms, and compares the result with values worked out by hand. A fixed step lasts
 * 0.02 s, so 50 steps make one second. Impulses and velocity changes show in the velocity at once,
 * while forces and accelerations need a step. The last test replays a whole scene in two separate
 * engines and requires identical positions.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/note_pile.h"

using engine::ForceMode;
using engine::Freeze;
using engine::GameObject;
using engine::Rigidbody;

namespace {

using RigidbodyTest = physics_testing::PhysicsTest;

// A body in empty space with no gravity or drag: only what the test does moves it.
Rigidbody* FloatingBody(float mass) {
  // The object is created at the origin, so a test with two of these bodies has to move one away
  // before it steps.
  GameObject* go = GameObject::Create("floater");
  go->AddComponent<engine::SphereCollider>();
  auto* body = go->AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  return body;
}

TEST_F(RigidbodyTest, ABodyFallsAndComesToRestOnTheTable) {
  Table();
  Rigidbody* box = Box("box", {0, 3, 0});
  // Ten steps of gravity give a speed of about 1.96 downwards, well past the limit of 1.
  Steps(10);
  EXPECT_LT(box->transform()->position().y, 3.0f);
  EXPECT_LT(box->velocity().y, -1.0f);
  // The box has 2.5 to fall, which takes about 36 steps in all; the rest is time to settle with
  // its centre at half its height.
  Steps(140);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(box->velocity()), 0.05f);
  Steps(150);
  EXPECT_TRUE(box->IsSleeping());
}

TEST_F(RigidbodyTest, AFlickedNoteSlidesAndSlowsToAStop) {
  Table();
  Rigidbody* note = Box("note", {0, 0.011f, 0}, {0.6f, 0.02f, 0.3f});
  note->SetMass(0.01f);
  // Lets the note close its gap of 0.001 and lie on the table, so friction acts from the start of
  // the slide.
  Steps(5);
  note->SetVelocity({3, 0, 0});
  Steps(10);
  const float early = note->velocity().x;
  // Bounded on both sides: friction must already have slowed the note, but not stopped it.
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 3.0f);
  Steps(10);
  EXPECT_LT(note->velocity().x, early);
  Steps(100);
  EXPECT_LT(glm::length(note->velocity()), 0.01f);
  const glm::vec3 rest = note->transform()->position();
  // The slide must have a believable length: neither stuck near the start nor gliding as if on
  // ice.
  EXPECT_GT(rest.x, 0.5f);
  EXPECT_LT(rest.x, 2.5f);
  EXPECT_NEAR(rest.y, 0.01f, 0.01f);
}

// One way of pushing and the motion it must cause. The torque flag picks both the call that is
// made and the velocity that is read: spin for a torque, linear velocity for a force.
struct ModeCase {
  const char* name;
  bool torque;
  ForceMode mode;
  glm::vec3 atOnce;     // change of velocity (or spin) before any step
  glm::vec3 afterStep;  // change after one step
};

// Force divides by mass and Acceleration does not, and both are spread over the step: 10 * 0.02 /
// 2 = 0.1 against 10 * 0.02 = 0.2. Impulse and VelocityChange act at once: 10 / 2 = 5 against 10.
// Torques follow the same rule with inertia in place of mass, so a torque of 1 gives 1 * 0.02 /
// 0.2 = 0.1 and an angular impulse of 1 gives 5.
TEST_F(RigidbodyTest, ForceAndTorqueModesChangeMotionAsTheirDefinitionSays) {
  // A sphere of radius 0.5 and mass 2 (inertia 0.4 * 2 * 0.25 = 0.2) pushed with (10, 0, 0) or
  // turned with (0, 1, 0) for one step of 0.02 s.
  const ModeCase cases[] = {
      {"force", false, ForceMode::Force, {0, 0, 0}, {0.1f, 0, 0}},
      {"acceleration", false, ForceMode::Acceleration, {0, 0, 0}, {0.2f, 0, 0}},
      {"impulse", false, ForceMode::Impulse, {5, 0, 0}, {5, 0, 0}},
      {"velocity change", false, ForceMode::VelocityChange, {10, 0, 0}, {10, 0, 0}},
      {"torque", true, ForceMode::Force, {0, 0, 0}, {0, 0.1f, 0}},
      {"angular acceleration", true, ForceMode::Acceleration, {0, 0, 0}, {0, 0.02f, 0}},
      {"angular impulse", true, ForceMode::Impulse, {0, 5, 0}, {0, 5, 0}},
      {"angular velocity change", true, ForceMode::VelocityChange, {0, 1, 0}, {0, 1, 0}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* body = FloatingBody(2);
    // Takes the body through one step before the push, so that these cases measure the modes on a
    // body already in the simulation.
    Steps(1);
    // Reads the body anew on each call, so the same expression serves before and after the step.
    auto motion = [&] { return c.torque ? body->angularVelocity() : body->velocity(); };
    if (c.torque) {
      body->AddTorque({0, 1, 0}, c.mode);
    } else {
      body->AddForce({10, 0, 0}, c.mode);
    }
    EXPECT_NEAR(glm::length(motion() - c.atOnce), 0.0f, 1e-4f);
    // For the two modes that act at once, this step also shows that the push is not applied a
    // second time.
    Steps(1);
    EXPECT_NEAR(glm::length(motion() - c.afterStep), 0.0f, 1e-4f);
    // Every case puts its body at the origin, so one left behind would overlap the next.
    engine::DestroyImmediate(body->gameObject());
  }
}

TEST_F(RigidbodyTest, MoreInertiaTurnsABodyLessForTheSamePush) {
  Rigidbody* plain = FloatingBody(1);
  Rigidbody* heavy = FloatingBody(1);
  // Three units apart, the two spheres of radius 0.5 cannot touch and disturb each other's spin.
  heavy->transform()->SetPosition({3, 0, 0});
  heavy->SetInertiaScale(4);
  Steps(1);
  for (Rigidbody* body : {plain, heavy}) body->AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
  // Rules out a pass with both spins at zero. With inertia 0.1 the plain body should reach 5 and
  // the heavy one 1.25.
  EXPECT_GT(plain->angularVelocity().y, 0.1f);
  EXPECT_NEAR(heavy->angularVelocity().y, plain->angularVelocity().y / 4, 1e-4f);
}

TEST_F(RigidbodyTest, AnImpulseGivenBeforeTheBodyIsBuiltStillCounts) {
  // The impulses are given inside the registered function, before the object has been through any
  // step. They must reach the instance made from the template.
  engine::Template::Register("spun", [] {
    Rigidbody* body = FloatingBody(2);
    body->AddTorque({0, 1, 0}, ForceMode::Impulse);
    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    return body->gameObject();
  });
  Rigidbody* body = engine::Instantiate<Rigidbody>(engine::Template("spun"));
  Steps(1);
  // The angular impulse of 1 over inertia 0.2 gives 5, and the impulse of 4 over mass 2 gives 2.
  EXPECT_NEAR(body->angularVelocity().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragDividesTheVelocityEveryStep) {
  Rigidbody* body = FloatingBody(1);
  body->SetDrag(1);
  // Fast enough to stay above the speed at which a body falls asleep.
  body->SetVelocity({10, 0, 0});
  Steps(1);
  // Each step divides the velocity by 1 + drag * 0.02, here 1.02, so 10 becomes about 9.80.
  EXPECT_NEAR(body->velocity().x, 10.0f / 1.02f, 1e-4f);
  Steps(49);
  // Fifty divisions in all, counting the first step, leave about 3.71.
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-3f);

  // A negative drag is refused and the earlier value of 1 stays.
  body->SetDrag(-1);
  EXPECT_EQ(body->drag(), 1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Drag must be 0 or more"), 1);
}

TEST_F(RigidbodyTest, GravityIsSettableAndABodyMayIgnoreIt) {
  EXPECT_EQ(engine::Physics::gravity(), glm::vec3(0, -9.81f, 0));
  Rigidbody* falling = Box("falling", {0, 10, 0});
  Rigidbody* floating = Box("floating", {5, 10, 0});
  floating->SetUseGravity(false);
  Steps(50);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
  // Exact, since nothing at all should act on the floating box.
  EXPECT_EQ(floating->transform()->position(), glm::vec3(5, 10, 0));

  engine::Physics::SetGravity({0, 0, -2});
  // Clears the speed gained under the old gravity, so the velocity after the next second comes
  // from the new one alone.
  falling->SetVelocity({0, 0, 0});
  Steps(50);
  EXPECT_NEAR(falling->velocity().z, -2.0f, 0.01f);
  EXPECT_NEAR(falling->velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(floating->velocity(), glm::vec3(0.0f));

  // By now this box has hung still for 100 steps. Giving it gravity must set it moving even after
  // so long at rest.
  floating->SetUseGravity(true);
  Steps(50);
  EXPECT_NEAR(floating->velocity().z, -2.0f, 0.01f);
}

TEST_F(RigidbodyTest, AnExplosionPushesBodiesAwayAndUpFallingOffWithDistance) {
  Table();
  Rigidbody* near = Box("near", {1.5f, 0.5f, 0});
  Rigidbody* far = Box("far", {-3, 0.5f, 0});
  // Six from the blast and so beyond its radius of 5: it must get no push.
  Rigidbody* outside = Box("outside", {0, 0.5f, 6});
  Steps(5);
  const glm::vec3 blast(0, 0.5f, 0);
  // Power 10, radius 5 and an upward shift of 1. The power falls off in a straight line with
  // distance, so the far box at 3 keeps 40% where the near one keeps 70%.
  for (Rigidbody* body : {near, far, outside}) body->AddExplosionForce(10, blast, 5, 1, ForceMode::Impulse);

  // near: 1.5 from the blast keeps 70% of the power, aimed from one unit below the blast.
  const glm::vec3 expected = glm::normalize(glm::vec3(1.5f, 1, 0)) * 7.0f;
  // Read before any step, as an impulse acts at once and a step would mix in gravity and contact
  // with the table.
  EXPECT_NEAR(glm::length(near->velocity() - expected), 0.0f, 0.01f);
  EXPECT_LT(far->velocity().x, 0.0f);
  EXPECT_GT(far->velocity().y, 0.0f);
  EXPECT_LT(glm::length(far->velocity()), glm::length(near->velocity()));
  EXPECT_LT(glm::length(outside->velocity()), 0.01f);
  Steps(10);
  EXPECT_GT(near->transform()->position().y, 0.6f);
  EXPECT_GT(near->transform()->position().x, 1.6f);
}

// A set of frozen axes and what may still change under it, for a body that is given motion along
// all three position axes and spin as well.
struct FreezeCase {
  const char* name;
  Freeze constraints;
  glm::bvec3 moves;  // which position axes change
  bool turns;        // whether the rotation changes
};

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes) {
  const FreezeCase cases[] = {
      {"nothing", Freeze::None, {true, true, true}, true},
      {"height", Freeze::PositionY, {true, false, true}, true},
      {"floor plane", Freeze::PositionX | Freeze::PositionZ, {false, true, false}, true},
      {"all rotation", Freeze::Rotation, {true, true, true}, false},
      {"everything", Freeze::All, {false, false, false}, false},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody* body = Box("body", {0, 10, 0});
    body->SetConstraints(c.constraints);
    // These velocities together with gravity set every position axis going, so an axis that stays
    // put does so because of its constraint.
    body->SetVelocity({1, 0, 1});
    body->SetAngularVelocity({1, 2, 0});
    body->AddForce({0, 0, 3}, ForceMode::Impulse);
    const glm::vec3 start = body->transform()->position();
    const glm::quat startRotation = body->transform()->rotation();
    Steps(20);
    const glm::vec3 end = body->transform()->position();
    // Compared for exact inequality: a frozen axis may not change by even the last bit, and a free
    // one must.
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(end[axis] != start[axis], c.moves[axis]) << "axis " << axis;
    EXPECT_EQ(body->transform()->rotation() != startRotation, c.turns);
    engine::DestroyImmediate(body->gameObject());
  }
}

TEST_F(RigidbodyTest, FreezingOneRotationAxisStopsSpinAboutItOnly) {
  Rigidbody* body = FloatingBody(1);
  // Set before the spin and the torque, so the constraint has to cancel both the 2 given directly
  // and what the impulse adds.
  body->SetConstraints(Freeze::RotationY);
  body->SetAngularVelocity({1, 2, 0});
  body->AddTorque({0, 5, 0}, ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(body->angularVelocity().y, 0.0f);
  // The free axis keeps its spin, which shows that freezing one axis does not stop rotation as a
  // whole.
  EXPECT_NEAR(body->angularVelocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, PiecesThrownIntoEachOtherFallTogetherInsteadOfHovering) {
  // Fast thin pieces sweep their motion so they cannot pass through the table in one step.
  // Pieces that land in each other in the air (thrown change, a pile knocked over) must still
  // fall: the sweep of one must not stop it at the other.
  Table();
  const glm::vec3 bill{0.6f, 0.02f, 0.3f};
  const glm::vec3 coin{0.22f, 0.04f, 0.22f};
  // Each case describes a pair that overlaps or nearly touches in the air. The offset and tilt
  // apply to the second piece only, and both get the same velocity, so they stay together on the
  // way down.
  const struct {
    const char* name;
    glm::vec3 size;
    glm::vec3 offset;  // of the second piece from the first
    float tilt;        // of the second piece, degrees about x
    glm::vec3 velocity;
  } cases[] = {
      {"two bills on one spot", bill, {0, 0, 0}, 0, {0, -5, -4.7f}},
      {"a bill tilted into another", bill, {0, 0.02f, 0.1f}, 345, {0, -5, -4.7f}},
      {"two coins into each other", coin, {0.05f, 0.01f, 0.03f}, 346, {1.8f, -5, -4.5f}},
      {"a slow bill into another", bill, {0, 0.01f, 0.05f}, 350, {0, -1, -1}},
  };
  // Pairs stand 4 apart at -6, -2, 2 and 6, far more than a piece's width, so each falls without
  // meeting another pair.
  float x = -6;
  for (const auto& c : cases) {
    for (int i = 0; i < 2; ++i) {
      // For the first piece i is 0, which cancels the offset here and the tilt below.
      Rigidbody* piece = Box(std::string(c.name) + (i ? " 2" : " 1"), glm::vec3(x, 1.2f, 0) + c.offset * float(i), c.size);
      piece->transform()->SetEulerAngles({c.tilt * float(i), 0, 0});
      piece->SetVelocity(c.velocity);
    }
    x += 4;
  }
  // The sweep still stops a fast bill at a thin static slab it would otherwise pass in one step.
  GameObject* slab = GameObject::Create("slab");
  slab->transform()->SetPosition({12, 2, 0});
  slab->AddComponent<engine::BoxCollider>()->SetSize({2, 0.05f, 2});
  Rigidbody* fast = Box("fast bill", {12, 4, 0}, bill);
  // At 80 units a second the bill covers 1.6 in one step, against a slab 0.05 thick, so checking
  // positions only at the ends of a step would miss it.
  fast->SetVelocity({0, -80, 0});
  Steps(150);
  // The slab's top is at 2.025 and half the bill's thickness is 0.01.
  EXPECT_NEAR(fast->transform()->position().y, 2.035f, 0.02f);
  for (const auto& c : cases) {
    for (const char* which : {" 1", " 2"}) {
      const GameObject* piece = GameObject::Find(std::string(c.name) + which);
      ASSERT_NE(piece, nullptr);
      // The pieces start at about 1.2, so one held up in the air by its partner stays far above
      // 0.1, while even two bills lying flat on each other remain below it.
      EXPECT_LT(piece->transform()->position().y, 0.1f) << c.name << which;
      EXPECT_LT(glm::length(piece->GetComponent<Rigidbody>()->velocity()), 1.0f) << c.name << which;
    }
  }
}

TEST_F(RigidbodyTest, APieceDroppedOntoAnotherInAThinTrayStaysOnTopOfIt) {
  // A tray as a basket has it: a thin static bottom lying on a thick slab.
  Table();
  GameObject* bottom = GameObject::Create("bottom");
  // Half its thickness above the table, so the bottom spans 0 to 0.05 and lies directly on the
  // table top.
  bottom->transform()->SetPosition({0, 0.025f, 0});
  bottom->AddComponent<engine::BoxCollider>()->SetSize({1.3f, 0.05f, 1.3f});
  const glm::vec3 bill{0.45f, 0.015f, 0.225f};
  Rigidbody* lower = Box("lower", {0, 0.06f, 0}, bill);
  // Lets the lower bill settle on the tray before the second one strikes it.
  Steps(50);
  Rigidbody* upper = Box("upper", {0, 0.5f, 0}, bill);
  upper->SetVelocity({0, -4, 0});
  Steps(100);
  // At rest the lower bill's centre is at 0.05 + 0.0075 = 0.0575. Below 0.05 the centre itself
  // would be inside the tray's bottom.
  EXPECT_GT(lower->transform()->position().y, 0.05f) << "the lower piece was pressed into the bottom";
  EXPECT_GT(upper->transform()->position().y, lower->transform()->position().y);
}

TEST_F(RigidbodyTest, SleepingBodiesStayPutUntilWokenOrPushed) {
  Rigidbody* body = Box("body", {0, 5, 0});
  Steps(5);
  // Put to sleep in mid-air while falling, so holding still for the next steps means that gravity
  // is not applied to a sleeping body.
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  const glm::vec3 held = body->transform()->position();
  Steps(20);
  EXPECT_EQ(body->transform()->position(), held);

  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  Steps(5);
  EXPECT_LT(body->transform()->position().y, held.y);

  body->Sleep();
  // No WakeUp call here: the push has to wake the body by itself, and before the next step.
  body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushOthers) {
  Table();
  Rigidbody* pusher = Box("pusher", {-3, 0.5f, 0});
  pusher->SetIsKinematic(true);
  Rigidbody* crate = Box("crate", {0, 0.5f, 0});
  Steps(5);
  EXPECT_EQ(pusher->transform()->position(), glm::vec3(-3, 0.5f, 0));  // no gravity for it

  for (int i = 0; i < 60; ++i) {
    // A kinematic body may be moved through its transform. Sixty moves of 0.05 bring it from -3 to
    // 0, and its velocity is taken from that motion: 0.05 / 0.02 = 2.5.
    pusher->transform()->Translate({0.05f, 0, 0}, engine::Space::World);
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(pusher->velocity().x, 2.5f, 0.01f);
  // The crate started at 0, where the pusher now stands, so it must have been shoved aside.
  EXPECT_GT(crate->transform()->position().x, 0.4f);

  pusher->MovePosition({0, 3, 0});
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-6f);  // moves on the next step
  Steps(1);
  EXPECT_EQ(pusher->transform()->position(), glm::vec3(0, 3, 0));
  pusher->MoveRotation(engine::Transform::EulerToQuat({0, 90, 0}));
  Steps(1);
  EXPECT_NEAR(pusher->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ADynamicBodyMovedByCodeContinuesFromThere) {
  Table();
  Rigidbody* box = Box("box", {0, 0.5f, 0});
  // Long enough for the box to lie quietly on the table, so the move below has to take hold on a
  // body that has come to rest.
  Steps(50);
  box->transform()->SetPosition({2, 4, 0});
  Steps(1);
  EXPECT_NEAR(box->transform()->position().x, 2.0f, 1e-4f);
  // One step of gravity lowers the box by only about 0.004. A value near 0.5 would mean the
  // simulation had put it back at its old place.
  EXPECT_GT(box->transform()->position().y, 3.9f);
  // The fall of 3.5 takes about 42 steps, which leaves time to settle.
  Steps(100);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform()->position().x, 2.0f, 0.01f);
}

TEST_F(RigidbodyTest, ADeactivatedBodyHoldsStillAndComesBackAtRest) {
  Rigidbody* body = Box("body", {0, 10, 0});
  Steps(20);
  // Makes sure there is real speed to lose; otherwise the zero velocity checked below would show
  // nothing.
  ASSERT_LT(body->velocity().y, -3.0f);
  body->gameObject()->SetActive(false);
  const glm::vec3 held = body->transform()->position();
  Steps(20);
  EXPECT_EQ(body->transform()->position(), held);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

  body->gameObject()->SetActive(true);
  Steps(1);
  // Exactly one step of gravity, about -0.196: the earlier fall speed must not return when the
  // body is switched on again.
  EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, WithoutItsRigidbodyAColliderStaysWhereItIsAsStaticGround) {
  GameObject* ledge = Box("ledge", {0, 5, 0})->gameObject();
  Rigidbody* crate = Box("crate", {0, 8, 0});
  // The ledge drops about 0.06 in these steps, so the test reads the height at which it stopped
  // and does not assume 5.
  Steps(5);
  engine::Destroy(ledge->GetComponent<Rigidbody>());
  Steps(100);
  const float ledgeHeight = ledge->transform()->position().y;
  EXPECT_NEAR(ledgeHeight, 5.0f, 0.1f);
  // Two half heights of 0.5 separate the centres when the crate lies on the ledge.
  EXPECT_NEAR(crate->transform()->position().y, ledgeHeight + 1.0f, 0.03f);

  engine::Destroy(ledge);
  // The crate has been at rest on the ledge, so losing its ground must set it falling again, by
  // more than its height of one unit.
  Steps(40);
  EXPECT_LT(crate->transform()->position().y, ledgeHeight);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedWithAnError) {
  Rigidbody* body = Box("body", {0, 0, 0});
  body->SetMass(0);
  body->SetMass(-1);
  body->SetInertiaScale(0);
  // Boxes start with mass 1 and inertia scale 1, and the three refused calls leave both as they
  // were, each with its own error.
  EXPECT_EQ(body->mass(), 1.0f);
  EXPECT_EQ(body->inertiaScale(), 1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "must be positive"), 3);
  body->AddForce({NAN, 0, 0});
  EXPECT_EQ(log.Count(engine::LogType::Error, "Force must be finite"), 1);
  // The second rigidbody is refused with an error, as an object may carry only one.
  body->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(log.Count(engine::LogType::Error, "more than one rigidbody"), 1);
}

// The benchmark's pile of notes, run twice for its five seconds, gives the same poses to the bit.
std::vector<glm::vec3> RunPile() {
  // The engine lives only for this call, so each run builds its scene anew. The positions are
  // copied out before it ends, because the notes belong to that scene.
  engine::Engine engine;
  const std::vector<Rigidbody*> notes = testing_support::BuildNotePile(5);
  for (int i = 0; i < testing_support::kNotePileSteps; ++i) engine.Step(engine::Time::kFixedDeltaTime);
  std::vector<glm::vec3> poses;
  for (Rigidbody* note : notes) poses.push_back(note->transform()->position());
  return poses;
}

// Uses no fixture, since RunPile makes its own engine. The vectors are compared exactly: a
// tolerance would hide small differences that grow as a simulation goes on.
TEST(RigidbodyDeterminism, TheSameScenePlaysTheSameWay) {
  engine::Debug::SetEcho(false);
  const auto first = RunPile();
  const auto second = RunPile();
  EXPECT_EQ(first, second);
}

}  // namespace
