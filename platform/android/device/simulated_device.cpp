/*
 * Runs one simulated phone: it builds the parts that answer for the Java classes, registers their
 * definitions with the shared Java runtime, and undoes both at the end or on a reset. SetUp and
 * TearDown do this work for the constructor, the destructor and Reset. Time calls go to the thread
 * owned by the device context, either directly or through a frame clock that moves manual time
 * along with an engine. The clock looks the device up through the global pointer at each frame, so
 * it does nothing once the device has gone.
 */
#include "platform/android/device/simulated_device.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace platform::android {

namespace {

// Holds the one device that may exist; null means the place is free. It does not own the device.
std::atomic<SimulatedDevice*> current{nullptr};

// Moves the current device's manual time with the frames of the engine it was added to.
class DeviceFrameClock final : public engine::EngineSystem {
 public:
  int order() const override { return -1000; }  // before input and everything else of the frame
  void OnFrameStart() override {
    SimulatedDevice* device = SimulatedDevice::TryCurrent();
    // The clock stays in the engine after the device goes or returns to real time, so both cases
    // are checked at each frame.
    if (!device || !device->followsFrames()) return;
    // Concurrent: the answers ran on the device thread between the frames; they are done
    // before anything of this frame runs, so a frame sees what it would see in lock-step.
    if (device->frameSync() == SimulatedDevice::FrameSync::Concurrent && device->isAdvancing()) {
      // The time was already given to BeginAdvance at the end of the previous frame, so this just
      // waits for it; advancing here as well would count it twice. When no advance is under way,
      // the code below moves time in lock-step instead.
      device->FinishAdvance();
      return;
    }
    device->AdvanceTime(Delta());
  }
  void OnEndOfFrame() override {
    SimulatedDevice* device = SimulatedDevice::TryCurrent();
    if (!device || !device->followsFrames() || device->frameSync() != SimulatedDevice::FrameSync::Concurrent) return;
    device->BeginAdvance(Delta());
  }

 private:
  static std::chrono::nanoseconds Delta() {
    // Converts seconds to whole nanoseconds, dropping any remainder: a frame of 0.25 s gives
    // 250,000,000 ns.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(engine::Time::unscaledDeltaTime()));
  }
};

}  // namespace

SimulatedDevice::SimulatedDevice() {
  SimulatedDevice* expected = nullptr;
  // Claims the place in one atomic step, so of two threads constructing at once one wins. The
  // loser throws before SetUp, and as its destructor does not run, the winner's registration and
  // pointer stay untouched.
  if (!current.compare_exchange_strong(expected, this)) {
    throw std::logic_error("only one simulated device can run at a time");
  }
  try {
    SetUp();
  } catch (...) {
    // C++ runs no destructor for an object whose constructor throws, so a partial set-up is undone
    // here. TearDown copes with that state: null parts are skipped and just the names registered
    // so far are removed.
    TearDown();
    current = nullptr;
    throw;
  }
}

SimulatedDevice::~SimulatedDevice() {
  // The place is freed last, so no second device can register the same class names while this one
  // is still removing them.
  TearDown();
  current = nullptr;
}

SimulatedDevice& SimulatedDevice::Current() {
  SimulatedDevice* device = current;
  if (!device) throw std::logic_error("no simulated device is running");
  return *device;
}

SimulatedDevice* SimulatedDevice::TryCurrent() { return current; }

void SimulatedDevice::SetUp() {
  // The context comes first because many of the parts below keep a reference to it. Passing
  // timeMode_ is what carries the time mode over a Reset.
  context_ = std::make_unique<DeviceContext>(engine::Application::persistentDataPath(), timeMode_);
  consentPlatform_ = std::make_unique<ConsentPlatform>(*context_);
  advertisingId_ = std::make_unique<AdvertisingIdProvider>(*context_);
  analytics_ = std::make_unique<FirebaseAnalyticsBridge>(*context_);
  remoteConfig_ = std::make_unique<RemoteConfigBridge>(*context_);
  crashReports_ = std::make_unique<CrashReportBridge>();
  locale_ = std::make_unique<SystemLocale>();
  packages_ = std::make_unique<PackageQueries>();
  // Built on the package queries, so packages_ must exist before it and outlive it.
  packagedContent_ = std::make_unique<PackagedContent>(*packages_);
  webViews_ = std::make_unique<WebViewAds>(*context_);
  moreGamesPage_ = std::make_unique<WebViewMoreGames>(*context_);
  nativeUtils_ = std::make_unique<NativeUtils>();
  audienceNetwork_ = std::make_unique<AudienceNetworkSettings>();
  adQuality_ = std::make_unique<AdQualityModule>();
  screenMetrics_ = std::make_unique<ScreenMetrics>();
  activities_ = std::make_unique<ActivityLauncher>();
  javaMaps_ = std::make_unique<JavaMaps>();

  std::vector<JavaClassDefinition> definitions;
  const auto add = [&](std::vector<JavaClassDefinition> more) {
    for (JavaClassDefinition& d : more) definitions.push_back(std::move(d));
  };
  add(consentPlatform_->Definitions());
  add(advertisingId_->Definitions());
  add(analytics_->Definitions());
  add(remoteConfig_->Definitions());
  add(crashReports_->Definitions());
  add(locale_->Definitions());
  add(packages_->Definitions());
  add(packagedContent_->Definitions());
  add(webViews_->Definitions());
  add(moreGamesPage_->Definitions());
  add(nativeUtils_->Definitions());
  add(audienceNetwork_->Definitions());
  add(adQuality_->Definitions());
  add(screenMetrics_->Definitions());
  add(javaMaps_->Definitions());
  // The activity and the intent gain what the display metrics and the activity starts need.
  for (JavaClassDefinition& definition : definitions) {
    // Parts add methods to classes that another part defines, so this pass needs the complete list
    // and has to run before the definitions are moved into the runtime.
    if (definition.name() == kActivityClass) {
      screenMetrics_->ExtendActivity(definition);
      activities_->ExtendActivity(definition);
    } else if (definition.name() == kIntentClass) {
      activities_->ExtendIntent(definition);
    }
  }
  JavaRuntime& runtime = JavaRuntime::Get();
  for (JavaClassDefinition& definition : definitions) {
    // The name is copied first because the move on the next line may leave the definition without
    // it. It is recorded after Register returns, so a Register that throws leaves no name to
    // unregister.
    const std::string name = definition.name();
    runtime.Register(std::move(definition));
    registered_.push_back(name);
  }
  // The runtime is shared and outlasts a device, so calls and scripted throws from before this
  // set-up are dropped here.
  runtime.ClearCalls();
  runtime.ClearScriptedThrows();
}

void SimulatedDevice::TearDown() {
  JavaRuntime& runtime = JavaRuntime::Get();
  // Handlers hold raw pointers to the parts, so the classes leave the runtime before any part is
  // destroyed.
  for (const std::string& name : registered_) runtime.Unregister(name);
  registered_.clear();
  runtime.ClearScriptedThrows();
  // Posted answers also point into the parts and must be gone before the resets below. The context
  // is null when set-up failed while creating it.
  if (context_) context_->thread().Clear();
  moreGamesPage_.reset();
  webViews_.reset();
  javaMaps_.reset();
  activities_.reset();
  screenMetrics_.reset();
  adQuality_.reset();
  audienceNetwork_.reset();
  nativeUtils_.reset();
  // Goes before packages_, which it was built on; context_ goes last for the same reason.
  packagedContent_.reset();
  packages_.reset();
  locale_.reset();
  crashReports_.reset();
  remoteConfig_.reset();
  analytics_.reset();
  advertisingId_.reset();
  consentPlatform_.reset();
  context_.reset();
}

// Every part is replaced, so references taken earlier from accessors such as webViews() dangle
// afterwards and must be fetched again. The time mode and the frame-following flags are not
// touched.
void SimulatedDevice::Reset() {
  TearDown();
  SetUp();
}

SimulatedDevice::TimeMode SimulatedDevice::timeMode() const { return timeMode_; }

void SimulatedDevice::SetTimeMode(TimeMode mode) {
  timeMode_ = mode;
  // Frames can move manual time only. Going back to Manual later does not resume following; that
  // takes another FollowFrames call.
  if (mode == TimeMode::Real) followsFrames_ = false;
  context_->thread().SetTimeMode(mode);
}

void SimulatedDevice::AdvanceTime(std::chrono::nanoseconds by) { context_->thread().AdvanceTime(by); }

void SimulatedDevice::WaitUntilIdle() { context_->thread().WaitUntilIdle(); }
void SimulatedDevice::BeginAdvance(std::chrono::nanoseconds by) { context_->thread().BeginAdvance(by); }
void SimulatedDevice::FinishAdvance() { context_->thread().FinishAdvance(); }
bool SimulatedDevice::isAdvancing() const { return context_->thread().isAdvancing(); }

void SimulatedDevice::FollowFrames(engine::Engine& engine, FrameSync sync) {
  SetTimeMode(TimeMode::Manual);
  // Set before followsFrames_, so a thread that sees following switched on also sees the sync mode
  // that belongs to it.
  frameSync_ = sync;
  followsFrames_ = true;
  engine.GetSystem<DeviceFrameClock>();
}

std::size_t SimulatedDevice::pendingAnswers() const { return context_->thread().pendingCount(); }

void SimulatedDevice::ThrowOnCall(std::string className, std::string member, std::string exceptionClass,
                                  std::string message, int times, int skip) {
  JavaRuntime::Get().ThrowOnCall(std::move(className), std::move(member), std::move(exceptionClass),
                                 std::move(message), times, skip);
}

std::vector<JavaCall> SimulatedDevice::calls() const { return JavaRuntime::Get().calls(); }

std::vector<JavaCall> SimulatedDevice::CallsOf(const std::string& className, const std::string& member) const {
  // calls() returns a copy, so erasing from it leaves the runtime's record whole; the matches keep
  // their order.
  std::vector<JavaCall> matching = calls();
  std::erase_if(matching, [&](const JavaCall& c) { return c.className != className || c.member != member; });
  return matching;
}

std::vector<ListenerCall> SimulatedDevice::listenerCalls() const { return context_->listenerCalls(); }

const std::filesystem::path& SimulatedDevice::memoryFile() const { return context_->memory().path(); }

}  // namespace platform::android
