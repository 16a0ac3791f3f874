/*
 * Advances a particle system once per Update: live particles age and expire first, then the cycle
 * clock moves on and emits what has fallen due, and last comes the check for having stopped. Stop
 * and Clear run the same check, so the stopped event can also be raised from inside those calls.
 */
#include "engine/rendering/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

namespace {
// Slack for rounding, in seconds and in particle counts, so that a sum of frame times landing just
// short of a due moment still counts.
constexpr double kEpsilon = 1e-6;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  active_ = true;
  time_ = 0;
  emittedThisCycle_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  CheckStopped();
}

void ParticleSystem::Clear() {
  particles_.clear();
  CheckStopped();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) particles_.push_back({0.0f, startColor_});
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  for (Particle& particle : particles_) particle.age += dt;
  // Runs before emission, so a new particle starts at age 0 and lasts at least until the next
  // Update.
  std::erase_if(particles_, [this](const Particle& p) { return p.age + kEpsilon >= startLifetime_; });

  if (playing_) {
    time_ += dt;
    // The k-th particle of a cycle is due at k * duration / count seconds.
    const auto dueBy = [this](double at) {
      if (duration_ <= 0) return emissionCount_;
      // The 1 counts the particle due at time 0. With a duration of 2 and 10 particles, 0.5
      // seconds gives floor(2.5) + 1 = 3, those due at 0, 0.2 and 0.4.
      const int due = static_cast<int>(std::floor(at / duration_ * emissionCount_ + kEpsilon)) + 1;
      return std::clamp(due, 0, emissionCount_);
    };
    // Goes round once for each cycle that ended in this frame: looping with a duration of 1, a
    // time of 2.3 completes two cycles and leaves 0.3.
    while (playing_ && time_ + kEpsilon >= duration_) {
      Emit(emissionCount_ - emittedThisCycle_);
      emittedThisCycle_ = 0;
      // A duration of zero ends even a looping system, since subtracting it would never let the
      // loop finish.
      if (!loop_ || duration_ <= 0) {
        playing_ = false;
        time_ = std::max(0.0f, duration_);
      } else {
        time_ -= duration_;
      }
    }
    if (playing_) {
      const int due = dueBy(time_);
      Emit(due - emittedThisCycle_);
      emittedThisCycle_ = due;
    }
  }
  CheckStopped();
}

void ParticleSystem::CheckStopped() {
  if (active_ && isStopped()) {
    // Cleared before the event so that a handler calling Play() sets it again and the next stop is
    // reported too.
    active_ = false;
    stopped_.Invoke(*this);
  }
}

}  // namespace engine
