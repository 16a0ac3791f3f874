#include "platform/vendors/vendors.h"

#include "platform/vendors/appsflyer/apps_flyer_sdk.h"
#include "platform/vendors/facebook/facebook_sdk.h"
#include "platform/vendors/game_analytics/game_analytics.h"
#include "platform/vendors/haptics/haptics.h"
#include "platform/vendors/ironsource/iron_source_sdk.h"
#include "platform/vendors/moloco/moloco_privacy.h"
#include "platform/vendors/notifications/local_notifications.h"
#include "platform/vendors/review/in_app_review.h"

namespace platform::vendors {

void ResetVendors() {
  AppsFlyerSdk::Install(nullptr);
  AppsFlyerAdRevenue::Install(nullptr);
  FacebookSdk::Install(nullptr);
  GameAnalytics::Install(nullptr);
  Haptics::Install(nullptr);
  IronSourceSdk::Install(nullptr);
  MolocoPrivacy::Install(nullptr);
  LocalNotifications::Install(nullptr);
  InAppReview::Install(nullptr);
}

}  // namespace platform::vendors
