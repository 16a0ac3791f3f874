/*
 * Resolves the advertising identifier in one coroutine that falls back to the zero identifier at
 * each check that fails, so callers get a usable string unless the request itself faults.
 */
#include "crosspromo/ad_server/advertising_identifier_fetch.h"

#include "crosspromo/ad_server/ad_server_exchange.h"
#include "crosspromo/ad_server/yarv_messages.h"
#include "framework/advertising_id/i_advertising_id_service.h"
#include "framework/logging/log.h"

namespace Tessarin::CrossPromo::Yarv {

// The service is taken by value, so the coroutine frame owns a share of it across the await.
Utility::Task<std::string> FetchAdvertisingIdentifier(std::shared_ptr<AdvertisingId::IAdvertisingIdService> service,
                                                      bool warnWithoutService) {
  if (!service) {
    if (warnWithoutService) Log::Warning(Messages::NoAdvertisingIdServiceWarning);
    co_return std::string(DefaultIdfa);
  }
  const Utility::Task<AdvertisingId::AdvertisingIdInfo> request = service->GetAdvertisingIdInfoAsync();
  const AdvertisingId::AdvertisingIdInfo info = co_await request;
  // Tested before the error text: an unsupported platform that also reports an error logs only at
  // Info.
  if (!info.IsSupported) {
    Log::Info(Messages::UnsupportedIdentifierMessage);
    co_return std::string(DefaultIdfa);
  }
  if (info.ErrorMessage && !info.ErrorMessage->empty()) {
    Log::Error(Messages::IdentifierErrorPrefix + *info.ErrorMessage);
    co_return std::string(DefaultIdfa);
  }
  co_return info.Id && !info.Id->empty() ? *info.Id : std::string(DefaultIdfa);
}

}  // namespace Tessarin::CrossPromo::Yarv
