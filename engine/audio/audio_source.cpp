/*
 * Tracks playback as elapsed time alone: Play and PlayOneShot start clocks, and Update advances
 * them and drops what has run its length. The listener's pause stops the clocks, while its mute
 * only affects the reported volume.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-6f;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (clip_.empty()) {
    Debug::LogWarning("AudioSource on '" + gameObject()->name() + "' has no clip to play");
    return;
  }
  // Playing again while the clip runs restarts it from 0; one-shots are left alone.
  playing_ = true;
  time_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (clip.empty()) {
    Debug::LogWarning("AudioSource on '" + gameObject()->name() + "' was given no clip to play once");
    return;
  }
  oneShots_.push_back({clip, 0.0f, volumeScale});
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
  oneShots_.clear();
}

float AudioSource::audibleVolume() const {
  if (!playing_ || AudioListener::muted() || AudioListener::pause()) return 0;
  return volume_ * AudioListener::volume();
}

void AudioSource::Update() {
  if (AudioListener::pause()) return;
  const float dt = Time::unscaledDeltaTime();
  if (playing_) {
    time_ += dt;
    if (time_ + kEpsilon >= clip_.length) {
      // A looping clip of length 0 stops like any other, since fmod by 0 gives no usable time.
      if (loop_ && clip_.length > 0) {
        // Keeps the overshoot, even over several lengths: 2.2 seconds into a 2-second clip becomes
        // 0.2.
        time_ = std::fmod(time_, clip_.length);
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (Voice& voice : oneShots_) voice.time += dt;
  std::erase_if(oneShots_, [](const Voice& v) { return v.time + kEpsilon >= v.clip.length; });
}

}  // namespace engine
