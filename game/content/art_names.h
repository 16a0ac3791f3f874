#pragma once

#include <string>

// The pictures the art generator (app/artgen) draws into the content folder, by the names the
// game finds them under (content-relative, without the extension).
namespace ArtNames {

// The face of a bill or coin of a money unit: "Textures/Money/20", "Textures/Money/Crypto/0.5".
std::string MoneyTexture(float unit, bool crypto);
// The face of a coupon pickup, by its template's last name part: "Textures/Coupons/TenPercent".
std::string CouponTexture(const std::string& coupon);

inline constexpr const char* kGoldCoinTexture = "Textures/Inventory/GoldCoin";
inline constexpr const char* kGoldBarTexture = "Textures/Inventory/GoldBar";

inline constexpr const char* kHand = "Sprites/UI/Hand";
inline constexpr const char* kCoin = "Sprites/UI/Coin";
inline constexpr const char* kHeart = "Sprites/UI/Heart";
inline constexpr const char* kStar = "Sprites/UI/Star";
inline constexpr const char* kArrow = "Sprites/UI/Arrow";
inline constexpr const char* kWheelRim = "Sprites/UI/WheelRim";
inline constexpr const char* kWheelHub = "Sprites/UI/WheelHub";
inline constexpr const char* kWheelPointer = "Sprites/UI/WheelPointer";
inline constexpr const char* kScratchCard = "Sprites/UI/ScratchCard";
inline constexpr const char* kDisc = "Sprites/UI/Disc";

}  // namespace ArtNames
