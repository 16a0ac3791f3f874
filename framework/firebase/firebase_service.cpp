/*
 * Looks up the analytics implementation through FirebaseWrapper; the service itself stores no
 * pointer.
 */
#include "framework/firebase/firebase_service.h"

#include "framework/firebase/firebase_wrapper.h"

namespace Tessarin::Firebase {

std::shared_ptr<IFirebase> FirebaseService::Firebase() { return FirebaseWrapper::Get(); }

}  // namespace Tessarin::Firebase
