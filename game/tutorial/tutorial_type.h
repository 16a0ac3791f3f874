#pragma once

// The hints of the first levels.
enum class TutorialType { FirstMoneyThrow = 0, FirstCouponThrow = 1, FirstFlyReward = 2, OrganizeButton = 3, Achievent30Seconds = 4 };
