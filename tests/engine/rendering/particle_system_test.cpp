/*
 * Steps a particle system in frames of 0.1 s and checks when it emits, when it stops playing and
 * when it counts as stopped. Spawn makes a system from a registered template and counts its
 * stopped reports. Playing ends with the emission cycle, but stopped waits until the last particle
 * has died.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/rendering/particle_system.h"
#include "tests/support/engine_fixture.h"

using engine::Color;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  ParticleSystemTest() {
    driver.SetDeltaTime(0.1f);
    engine::Template::Register("Confetti", [] {
      auto* go = engine::GameObject::Create("Confetti");
      auto* particles = go->AddComponent<ParticleSystem>();
      particles->SetDuration(1);
      particles->SetEmissionCount(10);
      particles->SetStartLifetime(0.45f);
      particles->SetStartColor(Color::Yellow());
      return go;
    });
  }

  ParticleSystem* Spawn() {
    auto* system = engine::Instantiate<ParticleSystem>(engine::Template("Confetti"));
    // The fixture keeps one subscription, so calling Spawn twice in a test would replace the
    // handle of the first system.
    stoppedSubscription = system->stopped().Subscribe([this](ParticleSystem&) { ++stoppedReports; });
    return system;
  }

  int stoppedReports = 0;
  engine::Subscription stoppedSubscription;
};

TEST_F(ParticleSystemTest, AnInstantiatedSystemEmitsOneCycleThenReportsItStopped) {
  ParticleSystem* system = Spawn();
  EXPECT_TRUE(system->isPlaying());
  Step();
  // Particles are due at 0, 0.1, 0.2 ... of the one-second cycle.
  EXPECT_EQ(system->particleCount(), 2);
  EXPECT_EQ(system->particles().front().color, Color::Yellow());
  // Nine steps reach 0.9 s. The particles born at 0.5 to 0.9 are at most 0.4 s old and alive; the
  // one born at 0.4 has passed 0.45 s.
  Step(8);
  EXPECT_TRUE(system->isPlaying());
  // Each lives 0.45 s, so about the last five are alive.
  EXPECT_EQ(system->particleCount(), 5);
  // At 1.0 s the cycle is over, but particles remain, so the system neither plays nor counts as
  // stopped.
  Step();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(system->isStopped());
  EXPECT_EQ(stoppedReports, 0);
  // The last particle is born at 0.9 and dies at 1.35, between the frame at 1.3 and the one at
  // 1.4.
  Step(3);
  EXPECT_FALSE(system->isStopped());
  Step();
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(system->particleCount(), 0);
  Step(5);
  EXPECT_EQ(stoppedReports, 1);
}

TEST_F(ParticleSystemTest, ALoopingSystemPlaysUntilStopped) {
  ParticleSystem* system = Spawn();
  system->SetLoop(true);
  // Two whole cycles and half of a third, so time wraps round to 0.5.
  driver.RunFor(2.5f);
  EXPECT_TRUE(system->isPlaying());
  EXPECT_NEAR(system->time(), 0.5f, 1e-4f);
  EXPECT_EQ(system->particleCount(), 5);

  // Clear removes the living particles without ending the cycle, so the next step adds the one
  // then due.
  system->Clear();
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
  Step();
  EXPECT_EQ(system->particleCount(), 1);

  // A plain Stop ends the emission and lets the particle live on; Stop(true) removes it too and
  // reports the stop at once.
  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  Step();
  EXPECT_FALSE(system->isStopped());
  system->Stop(true);
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(stoppedReports, 1);

  system->Play();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_FLOAT_EQ(system->time(), 0);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotPlayOnAwakeWaitsAndTimeScaleHoldsIt) {
  ParticleSystem* system = nullptr;
  {
    engine::Engine::BuildScope build(engine);
    system = engine::GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // The flag is set before the scope closes, so the system already has it when it would start on
    // its own.
    system->SetPlayOnAwake(false);
  }
  Step(3);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0);

  ParticleSystem* confetti = Spawn();
  engine::Time::SetTimeScale(0);
  // Time stays at 0 for these frames, so just the particle due at 0 appears.
  Step(20);
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_EQ(confetti->particleCount(), 1);
  EXPECT_FLOAT_EQ(confetti->time(), 0);
}

}  // namespace
