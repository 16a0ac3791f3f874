#pragma once

#include <memory>
#include <string>

#include "framework/utility/task.h"

namespace Tessarin::AdvertisingId {
class IAdvertisingIdService;
}

namespace Tessarin::CrossPromo::Yarv {

// The device's advertising identifier as the connector sends it: `service`'s answer when the platform supports one and reports no error, else the zero
// identifier (DefaultIdfa). A platform error is logged as an error, an unsupported platform
// at Info; without the service the zero identifier comes at once, with a warning when
// `warnWithoutService`. The task faults when the service's request does.
Utility::Task<std::string> FetchAdvertisingIdentifier(std::shared_ptr<AdvertisingId::IAdvertisingIdService> service,
                                                      bool warnWithoutService);

}  // namespace Tessarin::CrossPromo::Yarv
