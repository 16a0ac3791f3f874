#pragma once

#include <string>
#include <vector>

namespace engine {

// A named moment of a clip: the animator reports it when playback passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string name{};
};

// A stretch of animation described by its timing, not its curves: a length in seconds,
// whether it repeats, and the events on its timeline.
struct AnimationClip {
  std::string name{};
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events{};
};

}  // namespace engine
