#pragma once

#include <memory>

#include "framework/advertising_id/i_advertisements_service.h"
#include "framework/core/core_service.h"

namespace Tessarin::Advertisements {

// Creates its platform provider (the first registered AdvertisingIdentifierStatusProvider)
// when it is made; its start and stop do nothing.
class AdvertisementsService final : public CoreService, public virtual IAdvertisementsService {
 public:
  static constexpr const char* NoProviderTypeError =
      "Unable to create AdvertisingIdentifierStatusProvider. Implementation not found.";
  static constexpr const char* ProviderCreationError =
      "Failed to create AdvertisingIdentifierStatusProvider. Could not create instance of type {0}.";
  static constexpr const char* NoProviderError =
      "Cannot perform GetAdvertisingIdentifierStatusAsync. Advertising identifier status provider does not exist.";

  // Makes the first registered status provider; with none (or one that cannot be made) an error
  // is logged and every status request logs an error and gives null.
  AdvertisementsService();

  StatusTask GetAdvertisingIdentifierStatusAsync() override;
  // Whether a status provider was made.
  bool hasProvider() const { return static_cast<bool>(advertisingIdentifierStatusProvider_); }

 protected:
  void InitializeService() override {}
  void DeinitializeService() override {}

 private:
  // Held as a shared_ptr because the provider uses enable_shared_from_this and its Android
  // listener keeps a weak reference to it.
  std::shared_ptr<AdvertisingIdentifierStatusProvider> advertisingIdentifierStatusProvider_;
};

}  // namespace Tessarin::Advertisements
