#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/bridge/java_runtime.h"
#include "platform/android/device/activity_launcher.h"
#include "platform/android/device/ad_quality_module.h"
#include "platform/android/device/advertising_id_provider.h"
#include "platform/android/device/audience_network_settings.h"
#include "platform/android/device/consent_platform.h"
#include "platform/android/device/crash_report_bridge.h"
#include "platform/android/device/device_context.h"
#include "platform/android/device/firebase_analytics_bridge.h"
#include "platform/android/device/java_maps.h"
#include "platform/android/device/native_utils.h"
#include "platform/android/device/package_queries.h"
#include "platform/android/device/packaged_content.h"
#include "platform/android/device/remote_config_bridge.h"
#include "platform/android/device/screen_metrics.h"
#include "platform/android/device/system_locale.h"
#include "platform/android/device/web_view_ads.h"
#include "platform/android/device/web_view_more_games.h"

namespace engine {
class Engine;
}

namespace platform::android {

// The phone behind the bridge. While it lives, the Java runtime knows every Java class the
// system calls and the device answers as the real one would, on its one device thread where
// the real side calls back on a thread of its own. One device exists at a time.
//
// A fresh device is a fresh phone: it remembers consent decisions, the advertising identifier
// and the app-instance id in the persistent data folder (as it was when the device was made or
// reset); the consent platform shows its first layer when a template is undecided, and its
// simulated user accepts all after 1.5 s of device time. Device time is real by default;
// tests and the headless runner make it manual or let it follow the engine's frames.
// Destroy or reset the device only while no other thread is calling Java.
class SimulatedDevice {
 public:
  using TimeMode = DeviceThread::TimeMode;

  // Sets the device up on the current persistent data folder and makes it current; the
  // destructor stops its thread, unregisters its classes and leaves no device current.
  SimulatedDevice();
  ~SimulatedDevice();
  SimulatedDevice(const SimulatedDevice&) = delete;
  SimulatedDevice& operator=(const SimulatedDevice&) = delete;

  // The device that runs now: Current throws std::logic_error without one, TryCurrent gives null.
  static SimulatedDevice& Current();
  static SimulatedDevice* TryCurrent();

  // As if the phone were set up afresh on the current persistent data folder: pending answers
  // are dropped, scripts and records are back to their defaults, remembered state is read
  // again. On the same folder this is a restart of the app. Time settings are kept.
  void Reset();

  // ---- time ------------------------------------------------------------------------------
  TimeMode timeMode() const;
  void SetTimeMode(TimeMode mode);
  // Manual time: moves device time on and returns once every answer due by then was given.
  void AdvanceTime(std::chrono::nanoseconds by);
  // Manual time in two halves: the answers due by `by` from now are given on the device thread
  // while the caller goes on, until FinishAdvance waits for them.
  void BeginAdvance(std::chrono::nanoseconds by);
  void FinishAdvance();
  bool isAdvancing() const;
  // Returns once no answer is due now and none is being given.
  void WaitUntilIdle();
  // How answers due in a frame meet the frame's own code.
  enum class FrameSync {
    LockStep,    // they run at the frame's start, before anything else of the frame
    Concurrent,  // they run on the device thread between the frames, while the test's own code
                 // runs, and are done when the next frame starts: the thread sanitizer then sees
                 // what the two threads share
  };
  // Manual time that moves with the frames of `engine` (by their unscaled time, at the start of
  // each frame), until the device or the engine goes.
  void FollowFrames(engine::Engine& engine, FrameSync sync = FrameSync::LockStep);
  bool followsFrames() const { return followsFrames_; }
  FrameSync frameSync() const { return frameSync_; }
  std::size_t pendingAnswers() const;

  // ---- the simulated classes ---------------------------------------------------------------
  ConsentPlatform& consentPlatform() { return *consentPlatform_; }
  AdvertisingIdProvider& advertisingId() { return *advertisingId_; }
  FirebaseAnalyticsBridge& analytics() { return *analytics_; }
  RemoteConfigBridge& remoteConfig() { return *remoteConfig_; }
  CrashReportBridge& crashReports() { return *crashReports_; }
  SystemLocale& locale() { return *locale_; }
  PackageQueries& packages() { return *packages_; }
  WebViewAds& webViews() { return *webViews_; }
  WebViewMoreGames& moreGamesPage() { return *moreGamesPage_; }
  NativeUtils& nativeUtils() { return *nativeUtils_; }
  AudienceNetworkSettings& audienceNetwork() { return *audienceNetwork_; }
  AdQualityModule& adQuality() { return *adQuality_; }
  ScreenMetrics& screenMetrics() { return *screenMetrics_; }
  ActivityLauncher& activities() { return *activities_; }

  // ---- scripts and records common to every class -------------------------------------------
  // The next `times` calls (-1: all) of `member` on `className`, after `skip` that go through,
  // throw the Java exception `exceptionClass` with `message`. For an object, `className` is its
  // run-time class, as JavaCall records it (a list read: "java.util.ArrayList", "get").
  void ThrowOnCall(std::string className, std::string member, std::string exceptionClass, std::string message,
                   int times = 1, int skip = 0);
  // Every call into Java since the device was made or reset, in order.
  std::vector<JavaCall> calls() const;
  // The calls of `member` on `className`.
  std::vector<JavaCall> CallsOf(const std::string& className, const std::string& member) const;
  // Every call the device made into the system's listeners, in order.
  std::vector<ListenerCall> listenerCalls() const;

  // The file the phone's remembered state is kept in.
  const std::filesystem::path& memoryFile() const;

 private:
  void SetUp();
  void TearDown();

  std::unique_ptr<DeviceContext> context_;
  std::unique_ptr<ConsentPlatform> consentPlatform_;
  std::unique_ptr<AdvertisingIdProvider> advertisingId_;
  std::unique_ptr<FirebaseAnalyticsBridge> analytics_;
  std::unique_ptr<RemoteConfigBridge> remoteConfig_;
  std::unique_ptr<CrashReportBridge> crashReports_;
  std::unique_ptr<SystemLocale> locale_;
  std::unique_ptr<PackageQueries> packages_;
  std::unique_ptr<PackagedContent> packagedContent_;
  std::unique_ptr<WebViewAds> webViews_;
  std::unique_ptr<WebViewMoreGames> moreGamesPage_;
  std::unique_ptr<NativeUtils> nativeUtils_;
  std::unique_ptr<AudienceNetworkSettings> audienceNetwork_;
  std::unique_ptr<AdQualityModule> adQuality_;
  std::unique_ptr<ScreenMetrics> screenMetrics_;
  std::unique_ptr<ActivityLauncher> activities_;
  std::unique_ptr<JavaMaps> javaMaps_;
  std::vector<std::string> registered_;
  TimeMode timeMode_ = TimeMode::Real;
  std::atomic<bool> followsFrames_{false};
  std::atomic<FrameSync> frameSync_{FrameSync::LockStep};
};

}  // namespace platform::android
