#pragma once

#include <memory>

#include "framework/core/config_tools.h"
#include "framework/firebase/firebase_remote_config_wrapper.h"
#include "framework/firebase/firebase_wrapper.h"
#include "framework/logging/log.h"
#include "framework/logging/logger.h"
#include "framework/metadata/system_locale_provider.h"
#include "framework/utility/exceptions.h"
#include "platform/android/device/simulated_device.h"
#include "tests/support/engine_fixture.h"

namespace framework_testing {

// An engine test whose framework state starts fresh: a logger with only the built-in output
// (lines reach the captured engine console), no loaded configuration, the generated build
// hash, exceptions thrown, no platform implementations made yet, and a fresh phone whose
// device time moves with the frames.
class FrameworkTest : public testing_support::EngineTest {
 protected:
  FrameworkTest() : previousLogger_(Tessarin::Log::UseLogger(std::make_shared<Tessarin::FilteredLogger::Logger>())) {
    Reset();
    device = std::make_unique<platform::android::SimulatedDevice>();
    device->FollowFrames(engine);
  }
  ~FrameworkTest() override {
    device.reset();
    Reset();
    Tessarin::Log::UseLogger(previousLogger_);
  }

  std::unique_ptr<platform::android::SimulatedDevice> device;

 private:
  static void Reset() {
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Config::ConfigTools::ClearConfigHashOverride();
    Tessarin::Utility::Exceptions::SetThrowExceptions(true);
    Tessarin::Firebase::FirebaseWrapper::Reset();
    Tessarin::Firebase::FirebaseRemoteConfigWrapper::Reset();
    Tessarin::Metadata::SystemLocaleProvider::Reset();
  }

  std::shared_ptr<Tessarin::FilteredLogger::Logger> previousLogger_;
};

}  // namespace framework_testing
