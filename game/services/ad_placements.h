/*
 * Defines the placement strings as inline constexpr pointers, so the files that include them share
 * one definition and a misspelt constant fails to compile, where a misspelt literal would go
 * unnoticed. Callers pass a constant as the placement name of a rewarded or interstitial request.
 */
#pragma once

// The game's ad placements; the names go to the SDK unchanged.
namespace Halvork::AdPlacements {

// Rewarded offers.
inline constexpr const char* VipBucketOpen = "VIP_bucket_open_reward";
inline constexpr const char* PiggyFill = "piggy_fill_reward";
inline constexpr const char* LuckyChard = "lucky_chard_reward";
inline constexpr const char* GiftBoxClaim = "gift_box_claim_reward";
inline constexpr const char* GiftBoxGetNow = "gift_box_get_now_reward";
inline constexpr const char* AddMoreCash = "add_more_cash_reward";
inline constexpr const char* AchievementLuckyChard = "achievement_lucky_chard_reward";
inline constexpr const char* AchievementRetry = "achievement_retry_reward";
// Letter case varies between the values ("pennyBank", "shelfBox", "homeButton", "VIP"), so a value
// has to be copied exactly and not retyped in one style.
inline constexpr const char* PennyBankShopPurchase = "pennyBank_shop_purchase_reward";
inline constexpr const char* ShelfBoxGet3x = "shelfBox_get3x_reward";
// Defaults of the offers whose component names its placement.
inline constexpr const char* FlyingReward = "flying_reward";
inline constexpr const char* FlyingEventReward = "flying_event_reward";
inline constexpr const char* CashRain = "cash_rain_reward";
inline constexpr const char* BlackFriday = "black_friday_reward";
// Constant and value differ in wording here: ExtraHeart stands for "extra_health". Search for the
// value, not the constant, when matching text that came from a request.
inline constexpr const char* ExtraHeart = "extra_health";
inline constexpr const char* MoneyOrganizer = "organize_moneys";
inline constexpr const char* ExtraWheelSpin = "lucky_wheel_reward";

// Interstitials.
inline constexpr const char* Interstitial = "interstitial";
inline constexpr const char* RetryOnFail = "retry_onfail_inter";
inline constexpr const char* RestartLevel = "restart_level_inter";
inline constexpr const char* HomeButton = "homeButton_inter";
inline constexpr const char* AchievementContinue = "achievement_continue_inter";

}  // namespace Halvork::AdPlacements
