#pragma once

#include "framework/firebase/i_firebase_remote_config.h"
#include "framework/utility/platform_implementation.h"

namespace Tessarin::Firebase {

inline constexpr char kNoFirebaseRemoteConfigImplementation[] = "No Firebase Remote Config implementation found.";

// The process's remote-configuration implementation: the first registered
// IFirebaseRemoteConfig, made on first use.
using FirebaseRemoteConfigWrapper =
    Utility::PlatformImplementation<IFirebaseRemoteConfig, kNoFirebaseRemoteConfigImplementation>;

}  // namespace Tessarin::Firebase
