#pragma once

#include <string>

namespace engine {

// A sound known by its name and length in seconds; the desktop app finds the sound by name.
struct AudioClip {
  std::string name;
  float length = 0;

  // No clip: a source with it has nothing to play.
  bool empty() const { return name.empty(); }
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
