#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// Emits particles from its object on scaled time: `emissionCount` particles spread evenly over
// each `duration`-second cycle, each living `startLifetime` seconds in `startColor`. A system
// that does not loop stops emitting after one cycle; once it emits no more and its last
// particle is gone it is stopped, and `stopped` is raised.
class ParticleSystem : public Component {
 public:
  struct Particle {
    float age = 0;
    Color color;
  };

  // A cycle of `duration` seconds (1 by default) that emits `emissionCount` particles evenly
  // over it (all at once when the duration is 0 or less), each living `startLifetime` seconds
  // in `startColor`; a looping system starts a new cycle at the end. The values are not checked.
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  int emissionCount() const { return emissionCount_; }
  void SetEmissionCount(int count) { emissionCount_ = count; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  // Starts playing when the object becomes active (so when a template instantiates it).
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Starts a cycle from its beginning unless the system is already emitting.
  void Play();
  // Stops emitting; the particles alive live out their time unless `clear` removes them too.
  void Stop(bool clear = false);
  // Removes every particle; emission goes on if it was going.
  void Clear();

  // Emitting.
  bool isPlaying() const { return playing_; }
  // Neither emitting nor showing a particle.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Raised once a played system has stopped emitting and its last particle is gone.
  Event<ParticleSystem&>& stopped() { return stopped_; }

  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int count);
  void CheckStopped();

  float duration_ = 1;
  bool loop_ = false;
  int emissionCount_ = 10;
  float startLifetime_ = 1;
  Color startColor_ = Color::White();
  bool playOnAwake_ = true;

  bool playing_ = false;
  bool active_ = false;  // played since it last reported being stopped
  double time_ = 0;
  int emittedThisCycle_ = 0;
  std::vector<Particle> particles_;
  Event<ParticleSystem&> stopped_;
};

}  // namespace engine
