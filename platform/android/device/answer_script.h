#pragma once

#include <chrono>

namespace platform::android {

// How a simulated Java class delivers an answer to its listener.
struct AnswerScript {
  enum class Mode {
    OnDeviceThread,  // on the device thread, `delay` of device time after the call
    Inline,          // inside the call, on the caller's thread, before the call returns
    Never,           // not at all
  };

  Mode mode = Mode::OnDeviceThread;
  std::chrono::milliseconds delay{0};
  int times = 1;  // the same answer delivered this many times (each `delay` after the last)

  // One answer on the device thread after `delay`, one inside the call, or none.
  static AnswerScript After(std::chrono::milliseconds delay) { return {Mode::OnDeviceThread, delay, 1}; }
  static AnswerScript InCall() { return {Mode::Inline, {}, 1}; }
  static AnswerScript NoAnswer() { return {Mode::Never, {}, 1}; }
  // The same script delivering its answer `count` times.
  AnswerScript Repeated(int count) const {
    AnswerScript copy = *this;
    copy.times = count;
    return copy;
  }
};

}  // namespace platform::android
