/*
 * Picks one provider implementation by reflection when the service is built, then forwards each
 * status request to it. If none could be made, the service still exists and its requests complete
 * at once.
 */
#include "framework/advertising_id/advertisements_service.h"

#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace Tessarin::Advertisements {

AdvertisementsService::AdvertisementsService() {
  const auto types = Utility::ReflectionUtility::GetInheritingTypes<AdvertisingIdentifierStatusProvider>();
  if (types.empty()) {
    Log::Error(NoProviderTypeError);
    return;
  }
  advertisingIdentifierStatusProvider_ =
      Utility::ReflectionUtility::CreateInstance<AdvertisingIdentifierStatusProvider>(*types.front());
  if (!advertisingIdentifierStatusProvider_) Log::ErrorFormat(ProviderCreationError, types.front()->fullName());
}

StatusTask AdvertisementsService::GetAdvertisingIdentifierStatusAsync() {
  if (!advertisingIdentifierStatusProvider_) {
    Log::Error(NoProviderError);
    // A missing provider gives a completed task holding null, not an exception, so callers must
    // test the result.
    return StatusTask::FromResult(nullptr);
  }
  return advertisingIdentifierStatusProvider_->GetAdvertisingIdentifierStatusAsync();
}

}  // namespace Tessarin::Advertisements
