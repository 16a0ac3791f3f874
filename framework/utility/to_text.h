/*
 * Chooses at compile time how a value becomes text. ToText tests the type in a fixed order and the
 * first branch that fits wins, so special cases stand before the broader ones they would also
 * meet. Non-text pointers, smart pointers and optionals call ToText again on what they hold.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/json/enum_names.h"

namespace Tessarin {

namespace detail {

template <class T>
concept HasToStringMember = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

std::string ExceptionText(const std::exception_ptr& error);

template <class N>
std::string NumberText(N value) {
  // The longest double takes 24 characters and the longest 64-bit integer 20, so both fit;
  // result.ptr marks the end, as to_chars writes no terminating null.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace detail

// The text of a value as messages show it: strings as they are, numbers in their shortest
// round-trip form, booleans "true"/"false", enumerations by name when they have a name table,
// exceptions by their message, objects by their ToString() or stream output.
template <class T>
std::string ToText(const T& value) {
  using V = std::remove_cvref_t<T>;
  // bool and char are arithmetic types too; left to the number branch, 'A' would come out as "65".
  if constexpr (std::is_same_v<V, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<V, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_pointer_v<V> && std::is_convertible_v<V, const char*>) {
    // Stands before the string_view branch, which would read through a null pointer.
    return value ? std::string(value) : std::string("null");
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_arithmetic_v<V>) {
    return detail::NumberText(value);
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (Serialization::Json::HasEnumNames<V>) {
      if (auto name = Serialization::Json::EnumToName(value)) return std::string(*name);
    }
    // Reached also for a value missing from the name table, so an unnamed 7 gives "7".
    return detail::NumberText(static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::is_base_of_v<std::exception, V>) {
    return value.what();
  } else if constexpr (std::is_same_v<V, std::exception_ptr>) {
    return detail::ExceptionText(value);
  } else if constexpr (std::is_same_v<V, std::filesystem::path>) {
    // Streaming a path would put it in quotes.
    return value.string();
  } else if constexpr (detail::HasToStringMember<V>) {
    return value.ToString();
  } else if constexpr (std::is_pointer_v<V> || detail::IsSmartPointer<V>::value) {
    // Must precede the Streamable branch, which would print the address. The pointee's declared
    // type picks the branch, not its run-time type.
    return value ? ToText(*value) : std::string("null");
  } else if constexpr (detail::IsOptional<V>::value) {
    return value ? ToText(*value) : std::string("null");
  } else if constexpr (detail::Streamable<V>) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    // The condition depends on V, so it fails only when this branch is instantiated.
    static_assert(sizeof(V) == 0, "ToText: this type has no text form (give it a ToString() method)");
  }
}

}  // namespace Tessarin
