#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "framework/json/enum_names.h"

namespace Tessarin::CrossPromo {

// The kinds of cross-promotion ads; each has one controller in the service.
enum class AdUnit : std::int32_t {
  EmbeddedSquare = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 3,
  MoreGames = 4,
  InteractiveIcon = 5,
};

inline constexpr Serialization::Json::EnumName<AdUnit> kAdUnitNames[] = {
    {AdUnit::EmbeddedSquare, "EmbeddedSquare"}, {AdUnit::Banner, "Banner"},
    {AdUnit::Interstitial, "Interstitial"},     {AdUnit::Rewarded, "Rewarded"},
    {AdUnit::MoreGames, "MoreGames"},           {AdUnit::InteractiveIcon, "InteractiveIcon"},
};
constexpr std::span<const Serialization::Json::EnumName<AdUnit>> JsonEnumNames(AdUnit) { return kAdUnitNames; }

// Whether `unit` is one of the enumerators (a value cast from a number may be none of them).
constexpr bool IsDefined(AdUnit unit) {
  return static_cast<std::int32_t>(unit) >= 0 && static_cast<std::int32_t>(unit) <= 5;
}

// The ad class of each unit, by registered full name, in the order a typed accessor tests them.
struct AdClassOfUnit {
  const char* fullName;
  AdUnit unit;
};
inline constexpr std::array<AdClassOfUnit, 6> kAdClassesOfUnits{{
    {"Tessarin.CrossPromo.Banner", AdUnit::Banner},
    {"Tessarin.CrossPromo.EmbeddedSquare", AdUnit::EmbeddedSquare},
    {"Tessarin.CrossPromo.Interstitial", AdUnit::Interstitial},
    {"Tessarin.CrossPromo.Rewarded", AdUnit::Rewarded},
    {"Tessarin.CrossPromo.MoreGames", AdUnit::MoreGames},
    {"Tessarin.CrossPromo.InteractiveIcon", AdUnit::InteractiveIcon},
}};

}  // namespace Tessarin::CrossPromo
