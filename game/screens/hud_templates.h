#pragma once

// The names of the templates the in-level screens make at run time.
namespace HudTemplates {
inline constexpr const char* CashBag = "UI/FlyingRewards/CashBag";
inline constexpr const char* CouponBalloon = "UI/FlyingRewards/CouponBalloon";
inline constexpr const char* CashRain = "UI/FlyingRewards/CashRain";
inline constexpr const char* BlackFriday = "UI/FlyingRewards/BlackFriday";
inline constexpr const char* TutorialCashRain = "UI/FlyingRewards/TutorialCashRain";
inline constexpr const char* RewardButtonGlow = "UI/RewardButtonGlow";
}  // namespace HudTemplates
