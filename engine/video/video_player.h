#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/rendering/render_texture.h"

namespace engine {

// Plays a video into a render texture, as state: it knows the clip's length and where
// playback is, and reports what a player reports. The source is a path relative to the
// content folder, an absolute path, a file:// URL, or an http(s) URL. A clip's length comes
// from a sidecar "<video>.json" beside a local file, {"length": seconds}; a remote clip or
// a file without one plays for kDefaultClipLength seconds. A local file that does not exist
// or a malformed sidecar is reported through errorReceived (and the log), never played.
//
// Preparing completes on the next frame (prepareCompleted); from the frame after that,
// playing advances on scaled time. At the end of the clip loopPointReached is raised; a
// looping clip starts again, any other stops and raises clipEnded. A loopPointReached handler
// that sets a new source (or stops) ends the step there: the new clip plays from its start.
class VideoPlayer : public Behaviour {
 public:
  // Seconds a clip without a sidecar plays for.
  static constexpr double kDefaultClipLength = 10.0;

  // The source (see the class comment); empty until set.
  const std::string& url() const { return url_; }
  // A new source drops what was prepared and stops playback.
  void SetUrl(std::string url);
  // Where the frames go (null: nowhere), and whether the clip starts again at its end.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }
  bool isLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }

  // Asks for the clip's length to be read in the next Update; an empty, missing or badly
  // described source is reported then through errorReceived and stays unprepared.
  void Prepare();
  bool isPrepared() const { return prepared_; }
  // Prepares first when needed; a clip that ended starts from the beginning.
  void Play();
  // Holds playback where it is; does nothing unless playing.
  void Pause();
  // Stops and goes back to the beginning; the clip stays prepared.
  void Stop();
  bool isPlaying() const { return playing_ && prepared_; }
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  double time() const { return time_; }
  // The clip's length once prepared, 0 before.
  double length() const { return length_; }

  // Raised from the player's Update as the class comment says; errorReceived carries the
  // message also logged as an error.
  Event<VideoPlayer&>& prepareCompleted() { return prepareCompleted_; }
  Event<VideoPlayer&>& loopPointReached() { return loopPointReached_; }
  Event<VideoPlayer&>& clipEnded() { return clipEnded_; }
  Event<VideoPlayer&, const std::string&>& errorReceived() { return errorReceived_; }

  void Update() override;

 private:
  // The clip's length, or nothing after reporting why it cannot be played.
  std::optional<double> ReadLength();
  void ReportError(const std::string& message);

  std::string url_;
  std::shared_ptr<RenderTexture> targetTexture_;
  bool looping_ = false;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  double length_ = 0;
  Event<VideoPlayer&> prepareCompleted_;
  Event<VideoPlayer&> loopPointReached_;
  Event<VideoPlayer&> clipEnded_;
  Event<VideoPlayer&, const std::string&> errorReceived_;
};

}  // namespace engine
