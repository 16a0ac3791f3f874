/*
 * Keeps the global pause, volume and mute in a system of the current engine, which the static
 * accessors look up on each call, so the settings belong to that engine and not to the process.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

namespace {
struct ListenerState : EngineSystem {
  bool paused = false;
  float volume = 1;
  bool muted = false;
};
ListenerState& State() { return Engine::Current().GetSystem<ListenerState>(); }
}  // namespace

bool AudioListener::pause() { return State().paused; }
void AudioListener::SetPause(bool paused) { State().paused = paused; }
float AudioListener::volume() { return State().volume; }
// Out-of-range values are pulled to the nearest bound: 1.4 becomes 1.
void AudioListener::SetVolume(float volume) { State().volume = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::muted() { return State().muted; }
void AudioListener::SetMuted(bool muted) { State().muted = muted; }

}  // namespace engine
