/*
 * Turns the placement's next ready offer into a new, not yet shown square built from the offer's
 * local video path and record.
 */
#include "crosspromo/embedded_square/embedded_square_controller.h"

#include "crosspromo/embedded_square/embedded_square.h"
#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/cross_promo_service.h"

namespace Tessarin::CrossPromo {

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
  if (!IsAvailable()) return nullptr;
  const std::shared_ptr<AdQueue> queue = GetQueue(placement);
  if (!queue) return nullptr;
  const std::shared_ptr<AdData> offer = queue->GetNextReadyQueueElement(false, true);
  if (!offer) return nullptr;
  // The weak link means that a square the app holds on to does not keep the service alive.
  return std::make_shared<EmbeddedSquare>(offer->localContentAssetUrl(), DisplayedAdInfo::FromAdData(*offer, placement),
                                          service().weak_from_this());
}

}  // namespace Tessarin::CrossPromo
