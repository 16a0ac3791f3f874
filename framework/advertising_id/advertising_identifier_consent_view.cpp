/*
 * Answers a consent request without any screen of its own, by wrapping the service's status in a
 * one-element consent list.
 */
#include "framework/advertising_id/advertising_identifier_consent_view.h"

#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/core/core.h"
#include "framework/utility/errors.h"

namespace Tessarin::AdvertisingId {

Utility::Task<Consent::ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
  // Keeps the view alive across the co_await; the view must already be owned by a shared_ptr, or
  // shared_from_this throws.
  const auto self = shared_from_this();
  const auto service = Core::GetService<IAdvertisingIdService>();
  if (!service) co_return Consent::ConsentViewResult(std::string(NoServiceFailure));
  const Utility::Task<AdvertisingIdInfo> request = service->GetAdvertisingIdInfoAsync();
  const AdvertisingIdInfo info = co_await request;
  co_return Consent::ConsentViewResult(
      std::vector<Consent::Consent>{Consent::Consent(Consent::ConsentType::AdvertisingIdentifier, info.ConsentStatus)});
}

Utility::Task<Consent::ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
  // This is no coroutine, so the exception leaves the call itself and not the returned task.
  throw NotImplementedException("The advertising identifier consent view has no consent management.");
}

}  // namespace Tessarin::AdvertisingId
