#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/framework_types.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/task.h"
#include "framework/utility/thread_utility.h"
#include "platform/android/bridge/java_bridge.h"
#include "tests/framework/framework_fixture.h"

namespace services_testing {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// The framework's services on a fresh phone: a fresh Core over the framework's own types, the
// test thread as the main thread (the engine drains the main-thread queue each frame), and a
// configuration shipped from the test's own content folder. With SHOP_DEVICE_CONCURRENT=1 in
// the environment (as `./dev tsan` runs them) the phone answers on its own thread while each
// frame runs, so the thread sanitizer sees what the device's threads and the main thread share.
class ServicesTest : public framework_testing::FrameworkTest {
 protected:
  ServicesTest() : previousRegistry_(Tessarin::Utility::ReflectionUtility::registry()) {
    if (const char* concurrent = std::getenv("SHOP_DEVICE_CONCURRENT"); concurrent && std::string(concurrent) == "1") {
      device->FollowFrames(engine, platform::android::SimulatedDevice::FrameSync::Concurrent);
    }
    Tessarin::Utility::ThreadUtility::Reset();
    Tessarin::Utility::ThreadUtility::SetMainThreadId();
    engine.GetSystem<Tessarin::Utility::MainThreadQueueDrain>();
    Core::Reset();
    auto registry = std::make_shared<Tessarin::TypeRegistry>();
    Tessarin::RegisterFrameworkTypes(*registry);
    Tessarin::Utility::ReflectionUtility::UseRegistry(registry);
    Step();  // the main-thread queue has been drained once, as in a running game
  }
  ~ServicesTest() override {
    Core::Reset();
    Tessarin::Utility::ReflectionUtility::UseRegistry(previousRegistry_);
    Tessarin::Utility::ThreadUtility::Reset();
  }

  // Ships `json` as "Core/config.json" (with its build hash), for the next Core start.
  void Ship(const std::string& json) {
    std::filesystem::create_directories(content.path() / "Core");
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << json;
    engine::Application::SetContentPath(content.path());
    Tessarin::Config::ConfigTools::OverrideConfigHash(Tessarin::Utility::CryptographyUtility::MD5(json));
  }

  // As a new process on the same phone and data folder: Core, the configuration and the
  // platform implementations are made again, the phone restarts.
  void Restart() {
    Core::Reset();
    Tessarin::Config::ConfigTools::ResetConfigCache();
    Tessarin::Firebase::FirebaseWrapper::Reset();
    Tessarin::Firebase::FirebaseRemoteConfigWrapper::Reset();
    device->Reset();
  }

  // Sets Core up on the shipped configuration; true once it has started.
  bool StartCore() { return Core::IsInitialized(); }

  template <class T>
  std::shared_ptr<T> Service() {
    return Core::GetService<T>();
  }

  // The recorded calls of `member` on `className`, as their arguments.
  std::vector<platform::android::JavaArgs> ArgumentsOf(const std::string& className, const std::string& member) const {
    std::vector<platform::android::JavaArgs> arguments;
    for (const auto& call : device->CallsOf(className, member)) arguments.push_back(call.arguments);
    return arguments;
  }

  testing_support::TempDir content;

 private:
  std::shared_ptr<Tessarin::TypeRegistry> previousRegistry_;
};

// A configuration with the consent views of the shipped one (asked for at start when
// `automatic`), the Facebook application, and `more` nodes.
inline std::string ConsentConfig(bool automatic = true, const std::string& more = {}) {
  const std::string ask = automatic ? "true" : "false";
  return R"({
  "consent": {"consentTypeViewConfigurations": [
    {"consentType": "Legal", "consentViewTypeName": "Tessarin.Consent.UsercentricsConsentView",
     "askForConsentAutomatically": )" +
         ask + R"(},
    {"consentType": "AdvertisingIdentifier",
     "consentViewTypeName": "Tessarin.AdvertisingId.AdvertisingIdentifierConsentView",
     "askForConsentAutomatically": )" +
         ask + R"(}]},
  "facebook": {"appId": "1730284615920374", "clientToken": "token-of-the-test"})" +
         (more.empty() ? std::string() : ",\n" + more) + "\n}";
}

// Runs the engine's frames until `task` has completed (at most `seconds`).
template <class T>
bool Await(engine::FrameDriver& driver, const Tessarin::Utility::Task<T>& task, float seconds = 10.0f) {
  return driver.RunUntil([&] { return task.IsCompleted(); }, seconds) || task.IsCompleted();
}

}  // namespace services_testing
