#pragma once

#include "framework/firebase/i_firebase.h"
#include "framework/utility/platform_implementation.h"

namespace Tessarin::Firebase {

inline constexpr char kNoFirebaseImplementation[] = "No Firebase implementation found.";

// The process's analytics implementation: the first registered IFirebase, made on first use.
using FirebaseWrapper = Utility::PlatformImplementation<IFirebase, kNoFirebaseImplementation>;

}  // namespace Tessarin::Firebase
