/*
 * Gives the service its platform implementation by asking FirebaseRemoteConfigWrapper for it at
 * every call.
 */
#include "framework/firebase/firebase_remote_config_service.h"

#include "framework/firebase/firebase_remote_config_wrapper.h"

namespace Tessarin::Firebase {

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfigService::FirebaseRemoteConfig() {
  return FirebaseRemoteConfigWrapper::Get();
}

}  // namespace Tessarin::Firebase
