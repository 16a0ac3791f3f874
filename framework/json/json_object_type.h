/*
 * Names the kinds of JSON value and pairs each with its text for EnumToName and EnumFromName.
 */
#pragma once

#include <span>

#include "framework/json/enum_names.h"

namespace Tessarin::Serialization::Json {

enum class JsonObjectType { String = 0, Object = 1, Number = 2, Boolean = 3, Array = 4, Null = 5 };

// A new kind needs a row here, or EnumToName returns nothing for it.
inline constexpr EnumName<JsonObjectType> kJsonObjectTypeNames[] = {
    {JsonObjectType::String, "String"}, {JsonObjectType::Object, "Object"}, {JsonObjectType::Number, "Number"},
    {JsonObjectType::Boolean, "Boolean"}, {JsonObjectType::Array, "Array"}, {JsonObjectType::Null, "Null"}};
constexpr std::span<const EnumName<JsonObjectType>> JsonEnumNames(JsonObjectType) { return kJsonObjectTypeNames; }

}  // namespace Tessarin::Serialization::Json
