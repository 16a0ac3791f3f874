/*
 * Tells the type registry about the Firebase services, their platform sides, the
 * remote-configuration handler and its config node. Each service is entered as an interface plus a
 * class that names the interface as a base and lists the services it requires. Those lists form a
 * chain: consent, then analytics, then remote configuration and crash reports side by side.
 */
#include "framework/firebase/firebase_types.h"

#include "framework/consent/i_consent_service.h"
#include "framework/firebase/android_firebase.h"
#include "framework/firebase/android_firebase_crashlytics_service.h"
#include "framework/firebase/android_firebase_remote_config.h"
#include "framework/firebase/firebase_remote_config_config_node.h"
#include "framework/firebase/firebase_remote_config_handler.h"
#include "framework/firebase/firebase_remote_config_service.h"
#include "framework/firebase/firebase_service.h"
#include "framework/utility/type_registry.h"

namespace Tessarin::Firebase {

void RegisterFirebaseTypes(TypeRegistry& registry) {
  registry.Register<IFirebaseService>("Tessarin.Firebase.IFirebaseService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType()
      .ServiceInitializationConfiguration(true);
  registry.Register<FirebaseService>("Tessarin.Firebase.FirebaseService")
      .Bases<CoreService, IFirebaseService>()
      .RequiredServices<Consent::IConsentService>();
  registry.Register<IFirebase>("Tessarin.Firebase.IFirebase").Interface();
  // FirebaseWrapper takes the first registered IFirebase, so another implementation entered after
  // this one would not be chosen.
  registry.Register<AndroidFirebase>("Tessarin.Firebase.AndroidFirebase").Bases<IFirebase>();

  registry.Register<IFirebaseRemoteConfigService>("Tessarin.Firebase.IFirebaseRemoteConfigService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType()
      .ServiceInitializationConfiguration(true);
  registry.Register<FirebaseRemoteConfigService>("Tessarin.Firebase.FirebaseRemoteConfigService")
      .Bases<CoreService, IFirebaseRemoteConfigService>()
      .RequiredServices<IFirebaseService>();
  registry.Register<IFirebaseRemoteConfig>("Tessarin.Firebase.IFirebaseRemoteConfig").Interface();
  registry.Register<AndroidFirebaseRemoteConfig>("Tessarin.Firebase.AndroidFirebaseRemoteConfig")
      .Bases<IFirebaseRemoteConfig>();
  // Lists no required services: the handler runs before the core's services and, when the core
  // waits for it, starts the implementations itself.
  registry.Register<FirebaseRemoteConfigHandler>("Tessarin.Firebase.FirebaseRemoteConfigHandler")
      .Bases<Initialization::IRemoteConfigHandler>();
  registry.Register<FirebaseRemoteConfigConfigNode>("Tessarin.Firebase.FirebaseRemoteConfigConfigNode")
      .Bases<Config::ConfigNode>();

  registry.Register<IFirebaseCrashlyticsService>("Tessarin.Firebase.IFirebaseCrashlyticsService")
      .Bases<ICoreService>()
      .Interface()
      .ServiceIdentifyingType()
      .ServiceInitializationConfiguration(true);
  // Unlike analytics and remote configuration, crash reports have no separate platform interface
  // here; the Android class is the service itself.
  registry.Register<AndroidFirebaseCrashlyticsService>("Tessarin.Firebase.AndroidFirebaseCrashlyticsService")
      .Bases<CoreService, IFirebaseCrashlyticsService>()
      .RequiredServices<IFirebaseService>();
}

}  // namespace Tessarin::Firebase
