/*
 * Gathers the framework services from the core into one bundle.
 */
#include "crosspromo/ad_server/connector_services.h"

#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/consent/i_consent_service.h"
#include "framework/core/core.h"
#include "framework/metadata/i_application_metadata_service.h"

namespace Tessarin::CrossPromo::Yarv {

ConnectorServices ConnectorServices::FromCore() {
  // Filled by position, so the lookups must follow the struct's field order: consent, advertising
  // identifier, metadata.
  return {Core::GetService<Consent::IConsentService>(), Core::GetService<AdvertisingId::IAdvertisingIdService>(),
          Core::GetService<Metadata::IApplicationMetadataService>()};
}

}  // namespace Tessarin::CrossPromo::Yarv
