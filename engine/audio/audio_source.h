#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

// Plays its clip (once or looping) and any number of overlapping one-shots. Sounds run on
// unscaled time, so slowing the game does not slow them; the listener's pause halts them
// where they are. A source that is disabled or whose object goes inactive stops.
class AudioSource : public Behaviour {
 public:
  struct Voice {
    AudioClip clip;
    float time = 0;
    float volumeScale = 1;
  };

  // The clip Play starts, and whether it repeats; changing them does not restart what plays.
  const AudioClip& clip() const { return clip_; }
  void SetClip(AudioClip clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // In [0, 1]; a value outside is clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Plays the clip from its start; without a clip it logs a warning.
  void Play();
  // Plays a clip once over whatever is playing.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();

  // The clip or a one-shot is playing (also while the listener is paused or muted).
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip.
  float time() const { return time_; }
  const std::vector<Voice>& oneShots() const { return oneShots_; }
  // What is heard of the clip: its volume times the listener's; 0 while muted or paused.
  float audibleVolume() const;

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  AudioClip clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool playing_ = false;
  float time_ = 0;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
