#pragma once

#include <span>
#include <string>

#include "framework/json/enum_names.h"

namespace Tessarin::Consent {

// The kinds of consent, as bit flags: a view or an ask may cover several.
enum class ConsentType : int {
  None = 0,
  Legal = 1,
  AdvertisingIdentifier = 2,
  All = 3,
};

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
  return static_cast<ConsentType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr ConsentType operator~(ConsentType a) { return static_cast<ConsentType>(~static_cast<int>(a)); }
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) { return a = a | b; }
// Whether the two share a bit.
constexpr bool Overlaps(ConsentType a, ConsentType b) { return (a & b) != ConsentType::None; }

enum class ConsentStatus : int {
  Unknown = 0,
  Granted = 1,
  Denied = 2,
};

inline constexpr Serialization::Json::EnumName<ConsentType> kConsentTypeNames[] = {
    {ConsentType::None, "None"},
    {ConsentType::Legal, "Legal"},
    {ConsentType::AdvertisingIdentifier, "AdvertisingIdentifier"},
    {ConsentType::All, "All"},
};
constexpr std::span<const Serialization::Json::EnumName<ConsentType>> JsonEnumNames(ConsentType) {
  return kConsentTypeNames;
}

inline constexpr Serialization::Json::EnumName<ConsentStatus> kConsentStatusNames[] = {
    {ConsentStatus::Unknown, "Unknown"},
    {ConsentStatus::Granted, "Granted"},
    {ConsentStatus::Denied, "Denied"},
};
constexpr std::span<const Serialization::Json::EnumName<ConsentStatus>> JsonEnumNames(ConsentStatus) {
  return kConsentStatusNames;
}

// A type as messages show it: a member's name, or a combination's member names joined by ", ".
std::string ToString(ConsentType type);
std::string ToString(ConsentStatus status);

}  // namespace Tessarin::Consent
