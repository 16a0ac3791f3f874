/*
 * Hands out interactive icons from a placement's ad queue while keeping at most one live icon per
 * promoted app. GetAdForPlacement takes an offer, compares it with the icons still alive, records
 * the new icon and then advances the queue. The record holds weak pointers, so it does not keep an
 * icon alive, and ended entries are dropped before the record is compared or counted.
 */
#include "crosspromo/interactive_icons/interactive_icons_controller.h"

#include <set>

#include "crosspromo/interactive_icons/interactive_icon.h"
#include "crosspromo/service/ad_data.h"
#include "crosspromo/service/ad_queue.h"
#include "crosspromo/service/cross_promo_service.h"
#include "framework/logging/log.h"
#include "framework/utility/guid_text.h"

namespace Tessarin::CrossPromo {

void InteractiveIconsController::Initialize() {
  live_ = std::static_pointer_cast<InteractiveIconsController>(shared_from_this());
}

void InteractiveIconsController::Deinitialize() {
  // A newer controller may have registered itself in the meantime, so only the one still
  // registered clears the entry.
  if (live_.lock().get() == this) live_.reset();
}

void InteractiveIconsController::ForgetEnded() {
  std::erase_if(icons_, [](const auto& entry) { return entry.second.expired(); });
}

std::size_t InteractiveIconsController::liveIconCount() {
  ForgetEnded();
  return icons_.size();
}

std::shared_ptr<IAd> InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
  if (!IsAvailable()) return nullptr;
  const std::shared_ptr<AdQueue> queue = GetQueue(placement);
  if (!queue) return nullptr;
  std::shared_ptr<AdData> offer = queue->GetNextReadyQueueElement(false, true);
  if (!offer) return nullptr;

  ForgetEnded();
  std::set<std::string> shownApps;
  for (const auto& [id, icon] : icons_) {
    if (const auto live = icon.lock()) shownApps.insert(live->adInfo().bundleId);
  }
  // With app A on screen and the queue offering A while B is also ready, B is handed out. If A is
  // the only ready app, the result is null and the queue is not advanced.
  if (shownApps.contains(offer->bundleId)) {
    // Only an offer that is ready itself takes the place of one whose app is on screen.
    offer = queue->FindFirstReady(false, true, [&](const AdData& other) { return !shownApps.contains(other.bundleId); });
    if (!offer) return nullptr;
  }

  const std::string id = Utility::NewGuidText();
  const std::string asset = offer->localContentAssetUrl();
  auto icon = std::make_shared<InteractiveIcon>(
      id, asset, DisplayedAdInfo::FromAdData(*offer, placement),
      std::static_pointer_cast<InteractiveIconsController>(shared_from_this()), service().weak_from_this());
  icons_[id] = icon;
  Log::InfoFormat(AddIconMessage, id, asset);
  AdvanceQueue(placement);
  return icon;
}

void InteractiveIconsController::OnAdUnloaded(const std::string& id) {
  Log::InfoFormat(UnloadedMessage, id);
  // Erasing an id that ForgetEnded has already dropped does nothing.
  icons_.erase(id);
}

}  // namespace Tessarin::CrossPromo
