/*
 * Hands out cross-promotion ads from an installed source if there is one, otherwise from the
 * service, which is looked up anew on each call.
 */
#include "sdk/pacing/cross_promo_ads.h"

#include "crosspromo/service/cross_promo_service.h"
#include "framework/core/core.h"

namespace Vexta {

namespace {
CrossPromoAds::Source& InstalledSource() {
  static CrossPromoAds::Source source;
  return source;
}
}  // namespace

std::shared_ptr<Tessarin::CrossPromo::IAd> CrossPromoAds::GetAd(Tessarin::CrossPromo::AdUnit unit) {
  // A null ad from an installed source is returned as it is, without asking the service.
  if (const Source& source = InstalledSource()) return source(unit);
  const auto service = Core::GetService<Tessarin::CrossPromo::CrossPromoService>();
  return service ? service->GetAd(unit) : nullptr;
}

void CrossPromoAds::SetSource(Source source) { InstalledSource() = std::move(source); }

}  // namespace Vexta
