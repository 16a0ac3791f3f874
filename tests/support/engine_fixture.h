#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A running engine on a fresh data folder, with a seeded random generator, a manual clock
// that moves with the frames, and the console captured.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Steps frames of 1/60 s.
  void Step(int frames = 1) { driver.Step(frames); }

  TempDir dataDir;
  std::shared_ptr<engine::ManualClock> clock;
  LogCapture log;
  std::unique_ptr<engine::Engine> enginePtr;
  engine::Engine& engine;
  engine::FrameDriver driver;
};

}  // namespace testing_support
