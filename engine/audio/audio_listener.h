#pragma once

namespace engine {

// The running engine's hearing: a global pause that halts every source where it is, a master
// volume, and the sound switch: muted sources go on playing unheard.
class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
  // In [0, 1].
  static float volume();
  static void SetVolume(float volume);
  static bool muted();
  static void SetMuted(bool muted);
};

}  // namespace engine
