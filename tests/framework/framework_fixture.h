#pragma once

#include <memory>

#include "framework/core/config_tools.h"
#include "framework/logging/log.h"
#include "framework/logging/logger.h"
#include "framework/utility/exceptions.h"
#include "tests/support/engine_fixture.h"

namespace framework_testing {

// An engine test whose framework state starts fresh: a logger with only the built-in output
// (lines reach the captured engine console), no loaded configuration, the generated build
// hash, and exceptions thrown.
class FrameworkTest : public testing_support::EngineTest {
 protected:
  FrameworkTest() : previousLogger_(Tessarin::Log::UseLogger(std::make_shared<Tessarin::FilteredLogger::Logger>())) {
    Reset();
  }
  ~FrameworkTest() override {
    Reset();
    Tessarin::Log::UseLogger(previousLogger_);
  }

 private:
  static void Reset() {
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::ClearConfigHashOverride();
    Tessarin::Utility::Exceptions::SetThrowExceptions(true);
  }

  std::shared_ptr<Tessarin::FilteredLogger::Logger> previousLogger_;
};

}  // namespace framework_testing
