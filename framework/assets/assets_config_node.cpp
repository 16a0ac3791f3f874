/*
 * Turns the configured retention days into a time span and keeps the result, so the warning comes
 * once.
 */
#include "framework/assets/assets_config_node.h"

#include <algorithm>

#include "framework/logging/log.h"

namespace Tessarin::Assets {

std::chrono::hours AssetsConfigNode::TemporaryResourcesRetentionSpan() const {
  if (!retentionSpan_) {
    // For example, -3 gives 0 and 40000 gives 36500; 7 stays 7 without a warning.
    const std::int32_t days = std::clamp(temporaryResourcesRetention, std::int32_t{0}, MaxRetentionDays);
    if (days != temporaryResourcesRetention) {
      Log::WarningFormat("CoreAssets/temporaryResourcesRetention {0} is outside 0 to {1} days; {2} days are used.",
                         temporaryResourcesRetention, MaxRetentionDays, days);
    }
    retentionSpan_ = std::chrono::hours(24) * days;
  }
  return *retentionSpan_;
}

}  // namespace Tessarin::Assets
