#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/frame_driver.h"

namespace testing_support {

// Steps frames, with a short pause before each for work on other threads (the HTTP worker),
// until the condition holds; false when it does not within 20 s of wall-clock time.
inline bool StepUntilOtherThreadsAnswer(engine::FrameDriver& driver, const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.Step();
  }
  return true;
}

}  // namespace testing_support
