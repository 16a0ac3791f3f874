/*
 * Joins a folder, which for money depends on the crypto flag, with the piece's own text.
 */
#include "game/content/art_names.h"

#include "game/money/calculator.h"

namespace ArtNames {

std::string MoneyTexture(float unit, bool crypto) {
  return std::string(crypto ? "Textures/Money/Crypto/" : "Textures/Money/") + Calculator::MoneyTextForUI(unit);
}

std::string CouponTexture(const std::string& coupon) { return "Textures/Coupons/" + coupon; }

}  // namespace ArtNames
