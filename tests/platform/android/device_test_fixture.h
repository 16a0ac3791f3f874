/*
 * Gives each device test its own data folder, captured log and simulated phone, and clears the
 * application state before and after.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "platform/android/bridge/java_bridge.h"
#include "platform/android/device/simulated_device.h"
#include "tests/platform/android/recording_proxy.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace android_testing {

using namespace std::chrono_literals;
using namespace platform::android;

// A fresh phone on a fresh data folder, with device time moved by hand.
class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() : device(MakeDevice(dataDir)) { device->SetTimeMode(SimulatedDevice::TimeMode::Manual); }
  // The device goes first, while the application state it was created under is still set.
  ~DeviceTest() override {
    device.reset();
    engine::Application::Reset();
  }

  std::shared_ptr<RecordingProxy> Listener(const std::string& interfaceName) {
    return std::make_shared<RecordingProxy>(interfaceName);
  }

  // Declared before the device because members are built in this order and MakeDevice needs the
  // folder's path.
  testing_support::TempDir dataDir;
  testing_support::LogCapture log;
  std::unique_ptr<SimulatedDevice> device;

 private:
  static std::unique_ptr<SimulatedDevice> MakeDevice(const testing_support::TempDir& folder) {
    // The path must be set before the device is constructed below.
    engine::Application::Reset();
    engine::Application::SetPersistentDataPath(folder.path());
    engine::Debug::SetEchoLevel(engine::LogType::Exception);
    return std::make_unique<SimulatedDevice>();
  }
};

}  // namespace android_testing
