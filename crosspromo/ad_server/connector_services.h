#pragma once

#include <functional>
#include <memory>

namespace Tessarin::Consent {
class IConsentService;
}
namespace Tessarin::AdvertisingId {
class IAdvertisingIdService;
}
namespace Tessarin::Metadata {
class IApplicationMetadataService;
}

namespace Tessarin::CrossPromo::Yarv {

// The framework services the connector works with, each absent when the app has none.
struct ConnectorServices {
  std::shared_ptr<Consent::IConsentService> consent;
  std::shared_ptr<AdvertisingId::IAdvertisingIdService> advertisingId;
  std::shared_ptr<Metadata::IApplicationMetadataService> metadata;

  // The core's services.
  static ConnectorServices FromCore();
};

// Where the connector's parts find their services when they start: the core, unless a test
// gives another lookup.
using ConnectorServicesLookup = std::function<ConnectorServices()>;

}  // namespace Tessarin::CrossPromo::Yarv
