#pragma once

namespace engine {

// The running engine's hearing: a global pause that halts every source where it is, a master
// volume, and the sound switch: muted sources go on playing unheard.
class AudioListener {
 public:
  // Of the current engine (each call throws std::logic_error when none runs); a new engine
  // starts unpaused, unmuted, at full volume.
  static bool pause();
  static void SetPause(bool paused);
  // In [0, 1]; a value outside is clamped.
  static float volume();
  static void SetVolume(float volume);
  static bool muted();
  static void SetMuted(bool muted);
};

}  // namespace engine
