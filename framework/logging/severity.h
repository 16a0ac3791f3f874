#pragma once

#include <span>

#include "framework/json/enum_names.h"

namespace Tessarin {

// Severity flags of a log line; a mask combines them.
enum class Severity : int { None = 0, Info = 1, Warning = 2, Error = 4, All = 7 };

// A mask with every bit set: the default of category filters.
inline constexpr Severity kEverySeverity = static_cast<Severity>(2147483647);

constexpr Severity operator|(Severity a, Severity b) { return static_cast<Severity>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr Severity operator&(Severity a, Severity b) { return static_cast<Severity>(static_cast<int>(a) & static_cast<int>(b)); }
// Whether `mask` holds every bit of `severity` (and `severity` is not None).
constexpr bool Includes(Severity mask, Severity severity) {
  return severity != Severity::None && (mask & severity) == severity;
}

inline constexpr Serialization::Json::EnumName<Severity> kSeverityNames[] = {
    {Severity::None, "None"}, {Severity::Info, "Info"}, {Severity::Warning, "Warning"},
    {Severity::Error, "Error"}, {Severity::All, "All"}};
constexpr std::span<const Serialization::Json::EnumName<Severity>> JsonEnumNames(Severity) { return kSeverityNames; }

}  // namespace Tessarin
