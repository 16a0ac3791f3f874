/*
 * Tracks playback as a few flags and a clock. Prepare and Play only set state; Update does the
 * work, reading the length in one call and advancing the time in later ones. Handlers run in the
 * middle of Update and may change the state, so it checks the flags again after loopPointReached.
 */
#include "engine/video/video_player.h"

#include <filesystem>

#include "engine/core/debug.h"
#include "engine/core/url_scheme.h"
#include "engine/core/time.h"
#include "engine/data/data_error.h"
#include "engine/data/data_file.h"
#include "engine/resources/content_files.h"

namespace engine {

namespace {

// Summed frame times can end just short of the length: ten steps of 0.1 give 0.9999999999999999,
// which has to count as 1.
constexpr double kEpsilon = 1e-6;
constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kSidecarExtension = ".json";

struct VideoSidecar {
  double length = 0;
  static void DeclareFields(DataFields<VideoSidecar>& f) { f.Add("length", &VideoSidecar::length); }
};

bool IsRemote(const std::string& url) { return UrlHasScheme(url, "http") || UrlHasScheme(url, "https"); }

std::optional<std::filesystem::path> LocalPath(const std::string& url) {
  if (url.starts_with(kFileScheme)) return std::filesystem::path(url.substr(kFileScheme.size()));
  const std::filesystem::path path(url);
  if (path.is_absolute()) return path;
  return ContentFile(url);
}

}  // namespace

void VideoPlayer::SetUrl(std::string url) {
  url_ = std::move(url);
  preparing_ = prepared_ = playing_ = paused_ = false;
  time_ = length_ = 0;
}

void VideoPlayer::Prepare() {
  if (!prepared_) preparing_ = true;
}

void VideoPlayer::Play() {
  Prepare();
  // A finished clip rests at its length, so without the rewind the next Update would end it again
  // at once.
  if (prepared_ && !looping_ && time_ + kEpsilon >= length_) time_ = 0;
  playing_ = true;
  paused_ = false;
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = paused_ = false;
  time_ = 0;
}

void VideoPlayer::ReportError(const std::string& message) {
  Debug::LogError("VideoPlayer on '" + gameObject()->name() + "': " + message);
  errorReceived_.Invoke(*this, message);
}

std::optional<double> VideoPlayer::ReadLength() {
  if (url_.empty()) {
    ReportError("no video source is set");
    return std::nullopt;
  }
  if (IsRemote(url_)) return kDefaultClipLength;
  const auto path = LocalPath(url_);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) {
    ReportError("the video file " + url_ + " does not exist");
    return std::nullopt;
  }
  // The extension is appended, not replaced: intro.mp4 is described by intro.mp4.json.
  const std::filesystem::path sidecar = path->string() + std::string(kSidecarExtension);
  if (!std::filesystem::exists(sidecar, error)) return kDefaultClipLength;
  try {
    const double length = ReadDataFile<VideoSidecar>(sidecar, sidecar.filename().string()).length;
    // Has to be positive, since a looping Update takes the length off time_ until time_ is below
    // it.
    if (length > 0) return length;
    ReportError(sidecar.filename().string() + ": length: a clip needs a positive length");
  } catch (const DataError& failure) {
    ReportError(failure.what());
  }
  return std::nullopt;
}

void VideoPlayer::Update() {
  if (preparing_) {
    // Cleared before reading, so a failure is reported once and not on every frame.
    preparing_ = false;
    const auto length = ReadLength();
    if (!length) {
      playing_ = paused_ = false;
      return;
    }
    length_ = *length;
    time_ = 0;
    prepared_ = true;
    prepareCompleted_.Invoke(*this);
    return;
  }
  if (!isPlaying()) return;
  time_ += Time::deltaTime();
  while (playing_ && time_ + kEpsilon >= length_) {
    loopPointReached_.Invoke(*this);
    // A handler that set a new source or stopped playback has decided what comes next.
    if (!prepared_ || !playing_) return;
    if (looping_) {
      // Keeps the overshoot: with a length of 2, a time of 5 passes the end twice and leaves 1.
      time_ -= length_;
    } else {
      time_ = length_;
      // Set before the event, so a clipEnded handler can call Play and restart from 0.
      playing_ = false;
      clipEnded_.Invoke(*this);
    }
  }
}

}  // namespace engine
