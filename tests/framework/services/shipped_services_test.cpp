/*
 * Checks the framework as it is shipped, from the engine's first scene to the running services,
 * and then the declarations the core uses to order them. The first test ships no JSON of its own
 * and lets the engine hooks, the scene load and the frames do the work, so a change to the shipped
 * configuration shows up here. The second test starts no services; it compares the registered type
 * information of interfaces and classes with a table. That table has to be changed together with
 * the declarations.
 */
#include <gtest/gtest.h>

#include "framework/advertising_id/i_advertisements_service.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/engine_hooks.h"
#include "framework/facebook/i_facebook_service.h"
#include "framework/firebase/firebase_remote_config_handler.h"
#include "framework/firebase/i_firebase_crashlytics_service.h"
#include "framework/firebase/i_firebase_remote_config_service.h"
#include "framework/firebase/i_firebase_service.h"
#include "framework/metadata/i_application_metadata_service.h"
#include "framework/metadata/system_locale_provider.h"
#include "platform/android/device/consent_platform.h"
#include "tests/framework/services/services_fixture.h"

namespace {

using namespace services_testing;
using Tessarin::Consent::ConsentStatus;

class ShippedServicesTest : public ServicesTest {};

TEST_F(ShippedServicesTest, TheShippedConfigurationStartsEveryServiceAndAsksForConsentByItself) {
  // The hooks have to be installed before the scene loads, because the device's locale is read
  // ahead of the first scene.
  Tessarin::InstallEngineHooks(engine);
  engine.RegisterScene("First", [] {});
  engine.LoadFirstScene("First");
  ASSERT_TRUE(Core::IsInitialized()) << Core::staticSetUpError();
  EXPECT_TRUE(std::dynamic_pointer_cast<Tessarin::Firebase::FirebaseRemoteConfigHandler>(Core::RemoteConfigHandler()));

  // The services are held through their common base, so one loop can check them all. The names are
  // there for the failure messages.
  const std::vector<std::pair<const char*, std::shared_ptr<Tessarin::ICoreServiceBase>>> services = {
      {"consent", Service<Tessarin::Consent::IConsentService>()},
      {"advertising identifier", Service<Tessarin::AdvertisingId::IAdvertisingIdService>()},
      {"advertisements", Service<Tessarin::Advertisements::IAdvertisementsService>()},
      {"application metadata", Service<Tessarin::Metadata::IApplicationMetadataService>()},
      {"Facebook", Service<Tessarin::Facebook::IFacebookService>()},
      {"analytics", Service<Tessarin::Firebase::IFirebaseService>()},
      {"remote configuration", Service<Tessarin::Firebase::IFirebaseRemoteConfigService>()},
      {"crash reports", Service<Tessarin::Firebase::IFirebaseCrashlyticsService>()},
  };
  for (const auto& [name, service] : services) {
    // Stops the test on a missing service, since the next line would dereference a null pointer.
    ASSERT_TRUE(service) << name;
    EXPECT_TRUE(service->IsInitialized()) << name;
  }

  // The device's locale was read before the first scene.
  EXPECT_EQ(Tessarin::Metadata::SystemLocaleProvider::CultureInfo().Name(), "en-US");

  // A fresh phone asks: the first layer shows until the user has accepted.
  EXPECT_EQ(device->consentPlatform().screen().layer, platform::android::ConsentLayer::First);
  // Nothing here presses a button: the scripted phone accepts while frames run, and the test polls
  // until the status changes. A limit of 5 s keeps a start that never asks from hanging the test.
  auto consent = Service<Tessarin::Consent::IConsentService>();
  ASSERT_TRUE(driver.RunUntil([&] { return consent->GetConsentStatus("ocv9HNX_g") == ConsentStatus::Granted; }, 5.0f));
  auto facebook = Service<Tessarin::Facebook::IFacebookService>();
  // Checked after consent was granted, because the SDK becomes ready some frames later than its
  // service. The service itself already counted as initialised above.
  EXPECT_TRUE(driver.RunUntil([&] { return facebook->IsSdkInitialized(); }, 2.0f));

  auto metadata = Service<Tessarin::Metadata::IApplicationMetadataService>();
  EXPECT_EQ(metadata->StoreApplicationIdentifier(), engine::Application::identifier());
  EXPECT_EQ(metadata->GetTermsOfServiceUrl(), "https://www.studio-shopgame.example/terms");
  EXPECT_EQ(metadata->GetPrivacyPolicyUrl(), "https://www.studio-shopgame.example/privacy");
  // The argument asks for the mobile layout. The shipped link has no query, so the parameter is
  // added with "?".
  EXPECT_EQ(metadata->GetPrivacyPolicyUrl(true), "https://www.studio-shopgame.example/privacy?layout=mobile");
}

TEST_F(ShippedServicesTest, EachServiceDeclaresWhatTheHostNeedsToKnow) {
  struct Case {
    const char* interfaceName;
    const char* className;
    bool fatal;
    // No value and an empty list are different: std::nullopt means that the class declares
    // nothing, Strings{} that it declares an empty list. Comparing the optionals keeps the two
    // apart, so replacing one by the other fails the test.
    std::optional<Strings> required;
    std::optional<Strings> after;
  };
  // The requirements form a chain: remote configuration and crash reports need the analytics
  // service, which needs consent. Facebook is looser, as it names consent under "after" and not
  // under "required". The three Firebase services are the fatal ones, so a failure to initialise
  // one of them fails the core.
  const Case cases[] = {
      {"Tessarin.Consent.IConsentService", "Tessarin.Consent.ConsentService", false, Strings{}, std::nullopt},
      {"Tessarin.AdvertisingId.IAdvertisingIdService", "Tessarin.AdvertisingId.AndroidAdvertisingIdService", false,
       std::nullopt, std::nullopt},
      {"Tessarin.Advertisements.IAdvertisementsService", "Tessarin.Advertisements.AdvertisementsService", false,
       std::nullopt, std::nullopt},
      {"Tessarin.Metadata.IApplicationMetadataService", "Tessarin.Metadata.ApplicationMetadataService", false,
       Strings{}, std::nullopt},
      {"Tessarin.Facebook.IFacebookService", "Tessarin.Facebook.FacebookService", false, std::nullopt,
       Strings{"Tessarin.Consent.IConsentService"}},
      {"Tessarin.Firebase.IFirebaseService", "Tessarin.Firebase.FirebaseService", true,
       Strings{"Tessarin.Consent.IConsentService"}, std::nullopt},
      {"Tessarin.Firebase.IFirebaseRemoteConfigService", "Tessarin.Firebase.FirebaseRemoteConfigService", true,
       Strings{"Tessarin.Firebase.IFirebaseService"}, std::nullopt},
      {"Tessarin.Firebase.IFirebaseCrashlyticsService", "Tessarin.Firebase.AndroidFirebaseCrashlyticsService", true,
       Strings{"Tessarin.Firebase.IFirebaseService"}, std::nullopt},
  };
  const auto registry = Tessarin::Utility::ReflectionUtility::registry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const Tessarin::TypeInfo* interface = registry->Find(c.interfaceName);
    const Tessarin::TypeInfo* implementation = registry->Find(c.className);
    // Both types have to be found before the checks below dereference them.
    ASSERT_TRUE(interface && implementation);
    EXPECT_TRUE(interface->isInterface());
    EXPECT_TRUE(interface->service().identifyingType);
    EXPECT_TRUE(interface->IsAssignableFrom(*implementation));
    EXPECT_TRUE(implementation->canCreateInstance());
    // The fatal flag is read from the interface, and an undeclared one counts as false. The
    // dependencies are read from the implementing class, so a declaration moved to the other side
    // would not be seen here.
    EXPECT_EQ(interface->service().failCoreInitializationOnServiceInitializationFail.value_or(false), c.fatal);
    EXPECT_EQ(implementation->service().requiredServices, c.required);
    EXPECT_EQ(implementation->service().initializeAfterServices, c.after);
  }
}

}  // namespace
