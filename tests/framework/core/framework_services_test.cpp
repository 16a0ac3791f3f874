#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "framework/core/activity_service.h"
#include "framework/core/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/core_service.h"
#include "framework/core/engine_hooks.h"
#include "framework/core/frame_host_service.h"
#include "framework/core/i_input_service.h"
#include "framework/core/plugins_remote_config_handler.h"
#include "framework/core/service_slot_interfaces.h"
#include "framework/core/service_type_names.h"
#include "framework/firebase/firebase_remote_config_handler.h"
#include "framework/framework_types.h"
#include "framework/logging/logger_configurator_service.h"
#include "framework/utility/cryptography_utility.h"
#include "framework/utility/reflection_utility.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using namespace Tessarin;
using Strings = std::vector<std::string>;

// A state machine and a UI that record what the framework asks of them.
class RecordingStateService : public CoreService, public virtual States::IStateService {
 public:
  engine::Event<>& Started() override { return started_; }
  engine::Event<const std::string&, bool>& StateChanged() override { return stateChanged_; }
  // Started is raised inside the call, so its listeners have run by the time StartUp returns.
  void StartUp() override {
    calls.push_back("StartUp");
    started_.Invoke();
  }
  // Reports back at once, which lets the test expect a stopped core directly after
  // Core::Deinitialize. It does not touch the shuttingDown flag; only a test sets that.
  void ShutDown(std::function<void()> done) override {
    calls.push_back("ShutDown");
    done();
  }
  bool IsShuttingDown() const override { return shuttingDown; }
  void RequestBack() override { calls.push_back("RequestBack"); }
  // Listeners hear of the change before the caller's callback runs, so the activity service meets
  // its own state event while its request is still open. ExitState keeps the same order.
  void EnterState(const std::string& key, bool, Callback done) override {
    calls.push_back("Enter " + key);
    stateChanged_.Invoke(key, true);
    done(true);
  }
  void ExitState(const std::string& key, bool, Callback done) override {
    calls.push_back("Exit " + key);
    stateChanged_.Invoke(key, false);
    done(true);
  }

  Strings calls;
  bool shuttingDown = false;
  engine::Event<> started_;
  engine::Event<const std::string&, bool> stateChanged_;

 protected:
  void InitializeService() override {}
  void DeinitializeService() override {}
};

// Stands in for the UI and notes only the name of each request, so a test can compare whole call
// sequences.
class RecordingUIService : public CoreService, public virtual UI::IUIService {
 public:
  void HandleBackRequest() override { calls.push_back("Back"); }
  void ShowActivityWindow() override { calls.push_back("Show"); }
  void HideActivityWindow() override { calls.push_back("Hide"); }
  Strings calls;

 protected:
  void InitializeService() override {}
  void DeinitializeService() override {}
};

// The framework's own services in a run of the shipped configuration (or one of the test's).
class FrameworkServicesTest : public framework_testing::FrameworkTest {
 protected:
  // The registry is saved in the initializer list, before a test body can replace it, so the
  // destructor puts back the one found here.
  FrameworkServicesTest() : previousRegistry_(Utility::ReflectionUtility::registry()) {
    Utility::ThreadUtility::Reset();
    Core::Reset();
  }
  ~FrameworkServicesTest() override {
    // The core is reset while the test's registry is still in use; the earlier registry returns
    // only afterwards.
    Core::Reset();
    Utility::ReflectionUtility::UseRegistry(previousRegistry_);
    Utility::ThreadUtility::Reset();
  }

  // The framework's types and, when asked, the recording state and UI services in their
  // slots' default types.
  void UseFrameworkRegistry(bool withStateAndUI) {
    auto registry = std::make_shared<TypeRegistry>();
    RegisterFrameworkTypes(*registry);
    if (withStateAndUI) {
      // The names must be those of the slots' default types, because no configuration in these
      // tests names the recording classes. The listed bases are what let the registry match them
      // to the slots.
      registry->Register<RecordingStateService>("Tessarin.States.StateService").Bases<CoreService, States::IStateService>();
      registry->Register<RecordingUIService>("Tessarin.UI.UIService").Bases<CoreService, UI::IUIService>();
    }
    Utility::ReflectionUtility::UseRegistry(registry);
  }

  // Ships `json` from a content folder of the test's own.
  void Ship(const std::string& json) {
    // An output stream does not create missing folders, so without this the configuration would
    // silently not be written.
    std::filesystem::create_directories(content.path() / "Core");
    // Binary mode keeps the file's bytes equal to the string that is hashed below; translated line
    // ends would break the match. The temporary stream closes at the end of the statement, so the
    // file is complete before the core reads it.
    std::ofstream(content.path() / "Core" / "config.json", std::ios::binary) << json;
    engine::Application::SetContentPath(content.path());
    Config::ConfigTools::OverrideConfigHash(Utility::CryptographyUtility::MD5(json));
  }

  // The framework's services that started, in order.
  Strings StartedServices() const {
    Strings names;
    for (const auto& entry : log.entries()) {
      const std::string prefix = "Initialize service of type '";
      // Cuts the name out from between the quotes. For "Initialize service of type 'InputService'"
      // the prefix is 28 characters and the message 41, so 41 - 28 - 1 = 12 characters remain, and
      // the last subtraction drops the closing quote.
      if (entry.message.starts_with(prefix)) names.push_back(entry.message.substr(prefix.size(), entry.message.size() - prefix.size() - 1));
    }
    return names;
  }

  // Members are destroyed after the destructor's body, so the folder still exists while the core
  // is being reset.
  testing_support::TempDir content;

 private:
  std::shared_ptr<TypeRegistry> previousRegistry_;
};

TEST_F(FrameworkServicesTest, TheShippedConfigurationStartsTheFrameworksServicesAfterTheFirstScene) {
  InstallEngineHooks(engine);
  engine.RegisterScene("First", [] {});
  engine.LoadFirstScene("First");

  // The engine's hook set the core up; the shipped configuration starts it.
  EXPECT_TRUE(Utility::ThreadUtility::IsMainThread());
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  EXPECT_EQ(StartedServices(), (Strings{"LoggerConfiguratorService", "ActivityService", "FrameHostService", "InputService",
                                        "AssetsService", "LocalizationService", "ConsentService",
                                        "AndroidAdvertisingIdService", "AdvertisementsService", "ApplicationMetadataService",
                                        "FacebookService", "FirebaseService", "FirebaseRemoteConfigService",
                                        "AndroidFirebaseCrashlyticsService"}));
  ASSERT_TRUE(Core::LoggerConfigurator());
  EXPECT_TRUE(Core::LoggerConfigurator()->IsInitialized());
  ASSERT_TRUE(Core::FrameHost());
  EXPECT_EQ(Core::FrameHost().get(), Core::GetService<Tessarin::Engine::IFrameHostService>().get());
  EXPECT_TRUE(Core::GetService<Tessarin::Engine::FrameHostService>());
  EXPECT_TRUE(Core::Input());
  EXPECT_TRUE(Core::Activity());
  EXPECT_TRUE(Core::Assets());
  EXPECT_TRUE(std::dynamic_pointer_cast<Firebase::FirebaseRemoteConfigHandler>(Core::RemoteConfigHandler()));
  for (const auto& empty : {std::static_pointer_cast<void>(Core::States()), std::static_pointer_cast<void>(Core::UI()),
                            std::static_pointer_cast<void>(Core::Data()), std::static_pointer_cast<void>(Core::Audio()),
                            std::static_pointer_cast<void>(Core::Adverts()),
                            std::static_pointer_cast<void>(Core::Plugins())}) {
    EXPECT_FALSE(empty);
  }
  EXPECT_TRUE(engine::GameObject::Find(Tessarin::Engine::FrameHostService::ObjectName));
  EXPECT_TRUE(engine::GameObject::Find("Event System"));
  EXPECT_TRUE(engine.FindSystem<engine::EventSystem>());

  // The frame host drains the main-thread queue from now on.
  int ran = 0;
  std::thread([&] { Utility::ThreadUtility::ExecuteOnMainThread([&] { ++ran; }); }).join();
  Step();
  EXPECT_EQ(ran, 1);
}

TEST_F(FrameworkServicesTest, EveryKeyedSlotOfTheFrameworkIsRegisteredWithItsKeyAndIsFatal) {
  namespace Names = ServiceTypeNames;
  const std::pair<const char*, const char*> slots[] = {
      {Names::ActivityService, Names::ActivityServiceKey},
      {Names::FrameHostService, Names::FrameHostServiceKey},
      {Names::InputService, Names::InputServiceKey},
      {Names::LoggerConfiguratorService, Names::LoggerConfiguratorServiceKey},
      {Names::StateService, Names::StateServiceKey},
      {Names::UIService, Names::UIServiceKey},
      {Names::AudioService, Names::AudioServiceKey},
      {Names::AdvertsService, Names::AdvertsServiceKey},
      {Names::DataService, Names::DataServiceKey},
      {Names::PluginsService, Names::PluginsServiceKey},
      {Names::DateTimeProviderService, Names::DateTimeProviderServiceKey},
      {Names::AssetsService, Names::AssetsServiceKey},
  };
  // No registry is chosen in this test, so it looks at the one that was in place when the fixture
  // was built.
  const auto registry = Utility::ReflectionUtility::registry();
  for (const auto& [name, key] : slots) {
    SCOPED_TRACE(name);
    const TypeInfo* type = registry->Find(name);
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->isInterface());
    ASSERT_TRUE(type->service().typeKey);
    EXPECT_EQ(type->service().typeKey->typeKey, key);
    // Comparing with a filled optional also rejects a slot that leaves the setting out, which a
    // plain truth test would not tell apart from false.
    EXPECT_EQ(type->service().failCoreInitializationOnServiceInitializationFail, std::optional<bool>(true));
  }
  // The obsolete alias of the frame host finds the frame host as a dependency.
  const TypeInfo* alias = registry->Find("Tessarin.Engine.IFrameHostModule");
  ASSERT_TRUE(alias);
  EXPECT_TRUE(alias->isObsolete());
  EXPECT_TRUE(registry->Find(Names::FrameHostService)->IsAssignableFrom(*alias));
}

TEST_F(FrameworkServicesTest, TheLoggerConfiguratorExposesTheLiveLoggerNode) {
  UseFrameworkRegistry(false);
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  const auto live =
      Config::ConfigTools::LoadConfig()->GetConfigNode<FilteredLoggerConfigurator::LoggerConfiguratorConfigNode>();
  // Compares addresses, so an equal copy of the node would fail. The cast brings the node to the
  // interface type that OutputConfig hands out.
  EXPECT_EQ(Core::LoggerConfigurator()->OutputConfig().get(), static_cast<FilteredLogger::ILoggerOutputConfig*>(live.get()));
}

TEST_F(FrameworkServicesTest, TheInputServiceMakesTheEventSystemObjectOnlyWhenConfiguredTo) {
  for (const bool create : {true, false}) {
    SCOPED_TRACE(create);
    // Both the core and the loaded configuration outlast a pass of the loop; without these two
    // resets the second pass would see the first one's results.
    Core::Reset();
    Config::ConfigTools::ResetConfigCache();
    // The pieces join to {"inputConfig": {"createEventSystem": true}} in the first pass and to the
    // same text with false in the second.
    Ship(std::string(R"({"inputConfig": {"createEventSystem": )") + (create ? "true" : "false") + "}}");
    ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
    EXPECT_EQ(engine::GameObject::Find("Event System") != nullptr, create);
    Core::ShutDown(true);
    // The object is looked for only after a frame has passed since the shutdown.
    Step();
    EXPECT_FALSE(engine::GameObject::Find("Event System"));
  }
}

TEST_F(FrameworkServicesTest, TheCoreDrivesTheStateAndUIServices) {
  UseFrameworkRegistry(true);
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  // The casts succeed only if the core put the recording classes into its slots, so they check the
  // wiring as well as giving access to the calls.
  auto states = std::dynamic_pointer_cast<RecordingStateService>(Core::States());
  auto ui = std::dynamic_pointer_cast<RecordingUIService>(Core::UI());
  ASSERT_TRUE(states);
  ASSERT_TRUE(ui);
  // The activity service starts after both.
  const Strings started = StartedServices();
  EXPECT_LT(std::find(started.begin(), started.end(), "StateService"), std::find(started.begin(), started.end(), "ActivityService"));
  EXPECT_LT(std::find(started.begin(), started.end(), "UIService"), std::find(started.begin(), started.end(), "ActivityService"));
  EXPECT_EQ(states->calls, Strings{"StartUp"});

  // The request reaches the UI service and not the state service: the list compared after the
  // shutdown holds no "RequestBack".
  Core::RequestBack();
  EXPECT_EQ(ui->calls, Strings{"Back"});
  Core::Deinitialize();
  EXPECT_EQ(states->calls, (Strings{"StartUp", "ShutDown"}));
  EXPECT_FALSE(Core::IsInitialized());
}

TEST_F(FrameworkServicesTest, TheActivityServiceEntersAndLeavesItsState) {
  UseFrameworkRegistry(true);
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  auto states = std::dynamic_pointer_cast<RecordingStateService>(Core::States());
  auto ui = std::dynamic_pointer_cast<RecordingUIService>(Core::UI());
  auto activity = Core::Activity();
  ASSERT_TRUE(activity);
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };

  // Enter passes through the state service, which raises its event and reports success before the
  // call returns, so the result can be checked without a frame step.
  activity->Enter(true, record);
  EXPECT_TRUE(activity->IsEntered());
  activity->Exit(false, record);
  EXPECT_FALSE(activity->IsEntered());
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_EQ(states->calls, (Strings{"StartUp", "Enter activity", "Exit activity"}));
  EXPECT_EQ(ui->calls, (Strings{"Show", "Hide"}));

  // The state entered behind the service's back is followed, with a warning.
  states->StateChanged().Invoke("activity", true);
  EXPECT_TRUE(activity->IsEntered());
  // The count covers the whole test, so 1 also shows that the earlier entry through the service
  // gave no warning.
  EXPECT_EQ(log.Count(engine::LogType::Warning, ActivityService::EnteredOutsideWarning), 1);
  // Leaves the state again; otherwise the refused entry below could not be told from the one still
  // in force.
  activity->Exit(true, record);

  // Set by hand while the core keeps running. The service then refuses to enter, still calls back,
  // with false, and logs one error.
  states->shuttingDown = true;
  activity->Enter(true, record);
  EXPECT_FALSE(activity->IsEntered());
  EXPECT_EQ(results.back(), false);
  EXPECT_EQ(log.Count(engine::LogType::Error, ActivityService::ShuttingDownError), 1);
}

TEST_F(FrameworkServicesTest, WithoutAStateServiceTheActivityServiceStaysIdle) {
  UseFrameworkRegistry(false);
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  auto activity = Core::Activity();
  ASSERT_TRUE(activity);
  EXPECT_TRUE(activity->IsInitialized());
  // An empty optional tells a callback that was not called apart from one that reported false.
  std::optional<bool> entered;
  activity->Enter(true, [&](bool ok) { entered = ok; });
  EXPECT_EQ(entered, std::optional<bool>(false));
  EXPECT_FALSE(activity->IsEntered());
  EXPECT_EQ(log.Count(engine::LogType::Error, ActivityService::NoStateServiceError), 1);
  // With no UI or state service a back request goes nowhere.
  Core::RequestBack();
}

}  // namespace
