#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace Tessarin::Serialization::Json {

// One member of an enumeration's name table. An enumeration takes part in JSON (and in log
// texts) by name when its namespace declares `JsonEnumNames(E)` returning a range of these:
//
//   inline constexpr EnumName<Severity> kSeverityNames[] = {{Severity::Info, "Info"}, ...};
//   constexpr std::span<const EnumName<Severity>> JsonEnumNames(Severity) { return kSeverityNames; }
template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) { JsonEnumNames(e); };

template <HasEnumNames E>
std::optional<std::string_view> EnumToName(E value) {
  for (const auto& entry : JsonEnumNames(value)) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

template <HasEnumNames E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : JsonEnumNames(E{})) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace Tessarin::Serialization::Json
