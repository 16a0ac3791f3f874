/*
 * Resets the process-wide engine state around each test, so that none of it passes from one test
 * to the next.
 */
#include "tests/support/engine_fixture.h"

#include <chrono>

#include "engine/core/system_info.h"
#include "platform/storage/key_value_store.h"
#include "platform/vendors/vendors.h"

namespace testing_support {

namespace {
// Runs in the initializer list, after `dataDir` is built; the globals are set before the engine is
// constructed.
std::unique_ptr<engine::Engine> FreshEngine(const TempDir& dataDir) {
  engine::Application::Reset();
  engine::SystemInfo::SetSystemMemorySize(std::nullopt);
  platform::vendors::ResetVendors();
  engine::Application::SetPersistentDataPath(dataDir.path());
  engine::Random::InitState(12345);
  engine::Debug::SetEchoLevel(engine::LogType::Warning);
  return std::make_unique<engine::Engine>();
}
}  // namespace

EngineTest::EngineTest()
    : clock(std::make_shared<engine::ManualClock>(std::chrono::sys_days{std::chrono::year{2026} / 6 / 1})),
      enginePtr(FreshEngine(dataDir)),
      engine(*enginePtr),
      driver(engine) {
  engine::Clock::Install(clock);
  driver.AdvanceClockWithFrames(clock);
}

EngineTest::~EngineTest() {
  // The engine goes while its clock and data path are still installed.
  enginePtr.reset();
  platform::vendors::ResetVendors();
  // Members die after this body, so the store closes before `dataDir` goes.
  platform::KeyValueStore::CloseDefault();
  engine::Clock::Install(nullptr);
  engine::Application::Reset();
}

}  // namespace testing_support
